#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mistrada {

// Where the live game is recorded, where the game before it is kept and
// where a record that cannot be continued is moved aside.
struct RecordPaths {
    std::filesystem::path current;
    std::filesystem::path previous;
    std::filesystem::path broken;
};

// $XDG_STATE_HOME/mistrada3/, by default ~/.local/state/mistrada3/ (a
// relative XDG_STATE_HOME is ignored, as the XDG base directory rules
// ask); none without a home.
std::optional<RecordPaths> DefaultRecordPaths(const char* xdgStateHome, const char* home);
// `--record FILE`: the record is FILE, the ones beside it are named after it.
RecordPaths RecordPathsFor(const std::filesystem::path& file);
// This run's: FILE of `--record FILE` if given, else the default.
std::optional<RecordPaths> RecordPathsOfRun(const std::string& recordFile);

}  // namespace mistrada
