#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "game/session/GameSession.h"
#include "random/Clock.h"

namespace mistrada {

// Plays a script of a player's actions against the game on the window
// model, silently: one command per line (clock, click, tick, finish,
// close, dump). The project's tests script whole scenes with it; the game
// continues and shows recorded games with it.
class ReplayDriver {
public:
    // A script line may be no longer than this, so endless input without a
    // line break cannot eat the memory.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    // Plays against a silent game of its own, which shows its texts in the
    // current language (text/Catalogue.h): Japanese unless a catalogue was
    // opened.
    ReplayDriver();
    // Plays against a game that lives elsewhere (the real window's), whose
    // handlers read the time of day from `clock`. Its events are replayed:
    // the session's observer does not see them.
    ReplayDriver(GameSession& session, ManualClock& clock);
    ~ReplayDriver();

    // Runs every line; returns the exit status: 0 at the end of the input,
    // 2 at the first error (a bad line, a line too long, input that cannot
    // be read, a dump that cannot be written), which is reported on `err`.
    int Run(std::istream& in, std::ostream& out, std::ostream& err);

    // One line. Returns an error message, or empty when the line was fine.
    std::string Execute(std::string_view line, std::ostream& out);

    const TForm1& Form() const { return session_.Form(); }
    const WindowModel& Window() const { return session_.Window(); }
    const MusicCues& Music() const { return session_.Music(); }
    // For a real window over the same game (the snapshot tool), and for
    // tests that look inside it.
    GameSession& Session() { return session_; }
    TForm1& Form() { return session_.Form(); }
    WindowModel& Window() { return session_.Window(); }

private:
    std::string Click(std::string_view name);
    std::string Tick(std::string_view name);
    std::string Finish(std::string_view name);
    std::string SetClock(std::span<const std::string_view> values);

    struct OwnGame;
    std::unique_ptr<OwnGame> own_;
    ManualClock& clock_;
    GameSession& session_;
};

// A name from the input as an error message echoes it: in single quotes,
// with control characters, stray bytes and backslashes written as escapes
// so nothing from the script can steer the terminal, blanks other than the
// plain space and invisible format characters as \u00a0 or \ufeff so the
// author sees them, and cut short after `maxCharacters` characters.
inline constexpr int kEchoedCharacters = 64;
std::string EchoedName(std::string_view name, int maxCharacters = kEchoedCharacters);

}  // namespace mistrada
