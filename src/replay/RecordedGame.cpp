/*
 * Reads a record file and classifies it before the real game is touched. A missing file is None.
 * Otherwise the record is Broken until its whole lines replay without error on a private
 * ReplayDriver whose dumps are discarded. After that, the driver's window decides between Ended,
 * None (still on the title) and Playable.
 */
#include "replay/RecordedGame.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "game/Landmarks.h"
#include "replay/ReplayDriver.h"

namespace mistrada {
namespace {

// Where a replay's dumps go when nobody reads them.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

RecordedGame ReadRecordedGame(const std::filesystem::path& path) {
    RecordedGame game;
    std::error_code ec;
    // A missing file gives None with an empty script; an error while checking falls through and is
    // treated as broken.
    if (!std::filesystem::exists(path, ec) && !ec) return game;
    // Every early return from here on leaves the state Broken, with `problem` saying why.
    game.state = RecordState::Broken;
    if (std::filesystem::is_directory(path, ec)) {
        game.problem = "it is a directory";
        return game;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        game.problem = std::strerror(errno);
        return game;
    }
    std::ostringstream whole;
    whole << file.rdbuf();
    if (file.bad()) {
        game.problem = "cannot read it";
        return game;
    }
    game.script = std::move(whole).str();
    game.script.resize(game.script.rfind('\n') + 1);  // npos + 1 is 0: no whole line

    // This driver is a fresh game of its own, so replaying here never changes the live one.
    ReplayDriver driver;
    std::istringstream in(game.script);
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::ostringstream err;
    if (driver.Run(in, out, err) != 0) {
        game.problem = err.str();
        // The driver's "error: " prefix (7 characters) and its trailing newlines are stripped,
        // leaving only the cause.
        if (game.problem.starts_with("error: ")) game.problem.erase(0, 7);
        while (!game.problem.empty() && game.problem.back() == '\n') game.problem.pop_back();
        return game;
    }
    // An ended game is checked before the title, so an ended game counts as ended even if its
    // window has gone back to the title.
    if (landmarks::GameHasEnded(driver.Window())) {
        game.state = RecordState::Ended;
    } else if (landmarks::OnTitle(driver.Window())) {
        game.state = RecordState::None;  // no game begun: nothing to go on with
    } else {
        game.state = RecordState::Playable;
    }
    return game;
}

}  // namespace mistrada
