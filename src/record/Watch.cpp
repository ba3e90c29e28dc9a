/*
 * Plays a script in the real window one line per single-shot timer. Start begins the chain. Next
 * works out the line's wait from PaceOf and starts the timer, and PlayLine runs the line through
 * the driver, reports it to `played`, then calls Next again. End reports once to `ended`, when the
 * lines run out, a line fails or the window closes. Stop only halts the chain and reports nothing.
 * Running_ guards both steps, so a timeout that arrives after Stop does nothing.
 */
#include "record/Watch.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "replay/Recorder.h"
#include "record/SafeFile.h"

namespace mistrada {
namespace {

std::string_view FirstWord(std::string_view line) {
    // Spaces, tabs and carriage returns separate words, so a line "  tick T\r" gives "tick" and
    // then "T".
    const std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const std::size_t end = line.find_first_of(" \t\r", begin);
    return line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

std::string_view SecondWord(std::string_view line) {
    const std::string_view first = FirstWord(line);
    if (first.empty()) return {};
    // The rest of the line starts right after the first word, found by its offset inside `line`.
    return FirstWord(line.substr(first.data() + first.size() - line.data()));
}

// Where the dumps of a watched script go.
class NullBuffer final : public std::streambuf {
protected:
    // The buffer accepts and discards every character, so the script's dumps cost nothing.
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

Watch::Watch(ReplayDriver& driver, std::vector<std::string> lines, double speed, Hooks hooks)
    : driver_(driver), lines_(std::move(lines)), speed_(speed), hooks_(std::move(hooks)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { PlayLine(); });
}

void Watch::Start() {
    running_ = true;
    Next();
}

void Watch::Stop() {
    running_ = false;
    timer_.stop();
}

// Waits for the line's time, or plays it now: only clicks and ticks take time.
void Watch::Next() {
    if (!running_) return;
    if (next_ >= lines_.size()) return End({});
    // A click commented "# +2500 ms" at speed 2 waits 1250 ms; a line that takes no time waits 0
    // and runs on the event loop's next turn.
    const double wait = std::min(PaceOf(lines_[next_]), kLongestWaitMs) / speed_;
    timer_.start(static_cast<int>(std::lround(wait)));
}

int Watch::PaceOf(const std::string& line) const {
    const std::string_view command = FirstWord(line);
    if (command != "click" && command != "tick") return 0;
    // A recorded pace wins; without one, a tick waits for its timer's interval as the window
    // design gives it, and anything else waits kClickPaceMs.
    const std::int64_t recorded = mistrada::PaceOf(line);
    if (recorded >= 0) return static_cast<int>(std::min<std::int64_t>(recorded, kLongestWaitMs));
    if (command == "tick") {
        if (const auto timer = driver_.Window().Find(SecondWord(line))) return driver_.Window().Design(*timer).interval;
    }
    return kClickPaceMs;
}

void Watch::PlayLine() {
    if (!running_) return;
    // The number is taken before next_ advances, so errors count lines from 1.
    const std::size_t number = next_ + 1;
    const std::string& line = lines_[next_++];
    NullBuffer nothing;
    std::ostream out(&nothing);
    // The game's own window closing (the credits' end, the game-over
    // label) ends the watch with it.
    if (const std::string error = driver_.Execute(line, out); !error.empty()) {
        return End("line " + std::to_string(number) + ": " + error);
    }
    const std::string_view command = FirstWord(line);
    // Dumps, closes, blank lines and comments are not passed on as played lines.
    if (hooks_.played && command != "dump" && command != "close" && !command.empty() && command[0] != '#') {
        hooks_.played(line);
    }
    if (driver_.Window().Closed()) return End({});
    Next();
}

void Watch::End(const std::string& error) {
    running_ = false;
    if (hooks_.ended) hooks_.ended(error);
}

bool ReadScriptLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::string text;
    if (!ReadRegular(path, text, error)) return false;
    std::istringstream in(text);
    // Lines are appended to `lines` without clearing it, and a last line with no newline is still
    // kept.
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    return true;
}

}  // namespace mistrada
