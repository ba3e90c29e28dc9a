#pragma once

#include <filesystem>
#include <string>

namespace mistrada {

// A recorded game as the title finds it.
enum class RecordState {
    None,      // nothing recorded
    Playable,  // a game to continue
    Ended,     // game over, or the credits closed the window
    Broken,    // cannot be read, or does not replay
};

struct RecordedGame {
    RecordState state = RecordState::None;
    // The whole lines of the record; a last line cut short by a crash is left out.
    std::string script;
    // Why a broken record is broken, in a few words.
    std::string problem;
};

// Reads the record and replays it on a silent game of its own, so a record
// that cannot be continued is known before the real game is touched.
RecordedGame ReadRecordedGame(const std::filesystem::path& path);

}  // namespace mistrada
