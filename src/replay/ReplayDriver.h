#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "game/Unit1.h"
#include "music/MusicCues.h"
#include "random/Clock.h"
#include "window/WindowModel.h"

namespace mistrada {

// Plays a script of a player's actions against the game on the window
// model, silently: one command per line (clock, click, tick, finish,
// close, dump). The project's tests script whole scenes with it.
class ReplayDriver {
public:
    ReplayDriver();

    // Runs every line; returns the exit status: 0 at the end of the input,
    // 2 at the first error, which is reported on `err`.
    int Run(std::istream& in, std::ostream& out, std::ostream& err);

    // One line. Returns an error message, or empty when the line was fine.
    std::string Execute(std::string_view line, std::ostream& out);

    const TForm1& Form() const { return form_; }
    const WindowModel& Window() const { return window_; }
    const MusicCues& Music() const { return music_; }
    // For a real window over the same game (the snapshot tool).
    TForm1& Form() { return form_; }
    WindowModel& Window() { return window_; }

private:
    std::string Click(std::string_view name);
    std::string Tick(std::string_view name);
    std::string Finish(std::string_view name);
    std::string SetClock(std::string_view value);

    ManualClock clock_;
    SilentBackend sound_;
    MusicCues music_;
    WindowModel window_;
    TForm1 form_;
};

}  // namespace mistrada
