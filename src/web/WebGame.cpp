/*
 * Runs one game for the browser page. Each call from the page becomes a ReplayDriver command, and
 * each answer is JSON that bundles the window changes gathered by the ChangeList listener, the
 * queued sound operations, any new record text and whether the game has ended. Events are written
 * as replay lines: they are held until New game is clicked on the title, then the header and the
 * held lines start the record, and later lines are appended to it. Continue rebuilds a game from a
 * record, CheckRecord judges a record on a driver of its own, and FixClock picks the clock's live
 * source.
 */
#include "web/WebGame.h"

#include <sstream>

#include "game/Landmarks.h"
#include "replay/RecordedGame.h"
#include "text/Catalogue.h"
#include "replay/StateDump.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

constexpr std::string_view kHeader =
    "# A game of ミストラーダ3, recorded in the browser as it was played.\n"
    "# mistrada3-replay plays it again; mistrada3 --replay shows it in the window.\n";

// Where a replay's dumps go when nobody reads them.
class NullBuffer final : public std::streambuf {
protected:
    // Every character is accepted and thrown away; returning anything other than eof tells the
    // stream the write worked.
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    // Reports all n characters as written, so the stream never goes into a failed state.
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Replays a whole script with its dumps thrown away and returns the driver's status. The error
// text loses its "error: " prefix (7 characters) and its trailing newlines: "error: bad line\n"
// becomes "bad line".
int Replay(ReplayDriver& driver, const std::string& script, std::string& error) {
    std::istringstream in(script);
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::ostringstream err;
    const int status = driver.Run(in, out, err);
    error = err.str();
    if (error.starts_with("error: ")) error.erase(0, 7);
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return status;
}

}  // namespace

// The listener is added at construction, so the changes made by Start are caught.
WebGame::WebGame() { window_.AddListener(&changes_); }

std::string WebGame::Start() {
    session_.Create();
    // The changes made by creating the session are dropped, and then AddWhole writes the whole
    // window exactly once.
    changes_.Take();
    changes_.AddWhole();
    return Answer();
}

std::string WebGame::Click(std::string_view control) {
    // Recording starts only once, never after the game has ended, and only for a New game click
    // while the title shows.
    if (!recording_ && !ended_ && control == landmarks::kNewGame && landmarks::OnTitle(window_)) {
        // The game begins: the record starts with what the title saw.
        recording_ = true;
        recordStart_ = std::string(kHeader) + held_;
        held_.clear();
    }
    return Event("click", control);
}

std::string WebGame::Tick(std::string_view timer) { return Event("tick", timer); }

std::string WebGame::Finish(std::string_view cue) { return Event("finish", cue); }

std::string WebGame::Event(std::string_view command, std::string_view name) {
    clock_.BeginEvent();
    NullBuffer nothing;
    std::ostream out(&nothing);
    const std::string error = driver_.Execute(std::string(command) + ' ' + std::string(name), out);
    // Only commands that ran without error are recorded, and finish events carry no clock
    // readings.
    if (error.empty()) Record(command, name, command != "finish");
    return Answer(error);
}

void WebGame::Record(std::string_view command, std::string_view name, bool readings) {
    // Once the game has ended, nothing more is recorded.
    if (ended_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first event gets a gap of 0 ms, because last_ still holds its default value.
    const std::int64_t since = last_ == std::chrono::steady_clock::time_point{}
                                   ? 0
                                   : std::chrono::duration_cast<std::chrono::milliseconds>(now - last_).count();
    last_ = now;
    std::string lines;
    AppendEvent(lines, command, name, readings ? clock_.Readings() : std::span<const std::uint32_t>{}, since);
    // The end is latched, and the end line is written only into a record that is running.
    if (session_.Ended()) {
        ended_ = true;
        if (recording_) lines += kEndedLine;
    }
    (recording_ ? recordAppend_ : held_) += lines;
}

std::string WebGame::Answer(const std::string& error) {
    std::string out = "{\"changes\":[" + changes_.Take() + "],\"sound\":[";
    bool first = true;
    for (const auto& op : sound_.Take()) {
        if (!first) out += ',';
        first = false;
        out += "[\"" + std::string(op.verb) + "\"," + std::to_string(static_cast<int>(op.cue)) + ']';
    }
    out += "],\"record\":";
    // A new start replaces any append and carries the appended lines with it. Both are cleared
    // afterwards, so each piece of record text is reported once.
    if (!recordStart_.empty()) {
        out += "{\"start\":";
        AppendJsonString(out, recordStart_ + recordAppend_);
        out += '}';
    } else if (!recordAppend_.empty()) {
        out += "{\"append\":";
        AppendJsonString(out, recordAppend_);
        out += '}';
    } else {
        out += "null";
    }
    recordStart_.clear();
    recordAppend_.clear();
    out += ",\"ended\":";
    out += session_.Ended() ? "true" : "false";
    if (!error.empty()) {
        out += ",\"error\":";
        AppendJsonString(out, error);
    }
    out += '}';
    return out;
}

std::string WebGame::Continue(const std::string& script) {
    const std::string state = CheckRecord(script);
    // A record that is not playable gets an answer holding only the error, with no changes.
    if (state != "playable") return "{\"error\":" + JsonString("the record cannot be continued (" + state + ")") + '}';
    // During the replay the clock reads from replayClock_; afterwards it returns to the live
    // source.
    clock_.SetSource(replayClock_);
    std::string error;
    Replay(driver_, script, error);  // it replayed a moment ago on a game of its own
    clock_.SetSource(*live_);
    // Heard from where the cues stand: every piece at its start, and the
    // one playing now started from its beginning.
    sound_.Drop();
    for (const auto& info : kCues) {
        sound_.Stop(info.cue);
        sound_.Rewind(info.cue);
    }
    // A separate second loop puts every stop and rewind ahead of any play in the queue.
    for (const auto& info : kCues) {
        if (music_.State(info.cue).playing) sound_.Play(info.cue);
    }
    // The changes from the replay are dropped, and the page gets the whole window instead.
    changes_.Take();
    changes_.AddWhole();
    held_.clear();
    recording_ = true;
    // last_ is set now, so the first new event's gap does not include the replay.
    last_ = std::chrono::steady_clock::now();
    return Answer();
}

std::string WebGame::CheckRecord(const std::string& script) {
    // Without any newline, rfind gives npos, and npos + 1 is 0, so the whole script is dropped.
    // "a\nb" keeps "a\n".
    const std::string whole = script.substr(0, script.rfind('\n') + 1);  // a line cut short is left out
    ReplayDriver driver;
    std::string error;
    // A record is "broken" if it fails to replay, "ended" if the game is over, "none" if it still
    // shows the title, and otherwise "playable".
    if (Replay(driver, whole, error) != 0) return "broken: " + error;
    if (landmarks::GameHasEnded(driver.Window())) return "ended";
    if (landmarks::OnTitle(driver.Window())) return "none";
    return "playable";
}

std::string WebGame::ShownColour(double now) {
    const SoftenedColour::Shown shown =
        softened_.Show(window_.WindowColour(), landmarks::ColoursCycling(window_), static_cast<std::int64_t>(now));
    // The colour in hex, followed by a space and the delay when Show asks to be looked at again.
    return shown.colour.Hex() + (shown.lookAgainIn ? ' ' + std::to_string(*shown.lookAgainIn) : std::string());
}

std::string WebGame::FixClock(std::string_view times) {
    // The system clock is the default. Given times are passed to the driver as a clock command; on
    // an error the system clock is kept, and on success the live source becomes replayClock_.
    live_ = &system_;
    if (!times.empty()) {
        NullBuffer nothing;
        std::ostream out(&nothing);
        if (std::string error = driver_.Execute("clock " + std::string(times), out); !error.empty()) {
            clock_.SetSource(*live_);
            return error;
        }
        live_ = &replayClock_;
    }
    clock_.SetSource(*live_);
    return {};
}

std::string WebGame::Dump() const { return DumpJson(form_, window_, music_); }

}  // namespace mistrada
