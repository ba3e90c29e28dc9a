/*
 * Records a live game as script text. RecordingClock sits between the game and a time source and
 * notes each reading made during one event. Recorder::Before clears those readings, and After
 * writes them together with the command through AppendEvent. Until a record is started (StartNew,
 * StartFrom or Continue, whichever comes first), the lines are held in held_. After Ended or Stop,
 * nothing more is written.
 */
#include "replay/Recorder.h"


#include <charconv>

namespace mistrada {
namespace {

void AppendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

std::uint32_t RecordingClock::MillisecondsSinceMidnight() const {
    const std::uint32_t ms = source_->MillisecondsSinceMidnight();
    // Readings beyond kMaxReadings are still returned to the game, but they are not noted.
    if (count_ < readings_.size()) readings_[count_++] = ms;
    return ms;
}

void AppendEvent(std::string& out, std::string_view command, std::string_view name,
                 std::span<const std::uint32_t> clock, std::int64_t sinceBeforeMs) {
    // The last time stays for every later reading, so equal times at the
    // end need not be written.
    std::size_t times = clock.size();
    while (times > 1 && clock[times - 1] == clock[times - 2]) --times;
    // Readings {100, 200, 200, 200} are trimmed to "clock 100 200"; {5, 5} gives "clock 5"; no
    // readings writes no clock line, as with a finished cue.
    if (times > 0) {
        out += "clock";
        for (std::size_t i = 0; i < times; ++i) {
            out += ' ';
            AppendNumber(out, clock[i]);
        }
        out += '\n';
    }
    out += command;
    out += ' ';
    out += name;
    out += " # +";
    // A negative interval is written as 0, so the comment parses back as a non-negative pace.
    AppendNumber(out, sinceBeforeMs < 0 ? 0 : sinceBeforeMs);
    out += " ms\n";
}

std::int64_t PaceOf(std::string_view line) {
    const std::size_t at = line.find("# +");
    if (at == std::string_view::npos) return -1;
    const char* begin = line.data() + at + 3;
    const char* end = line.data() + line.size();
    std::int64_t ms = 0;
    const auto [stop, ec] = std::from_chars(begin, end, ms);
    // A line is accepted only as "# +N ms"; "# +250 ms" gives 250, while "# +250" or "# +x ms"
    // gives -1.
    if (ec != std::errc{} || std::string_view(stop, end - stop).substr(0, 3) != " ms") return -1;
    return ms;
}

void Recorder::Before() {
    clock_.BeginEvent();
}

void Recorder::After(std::string_view command, std::string_view name) {
    Put(command, name, clock_.Readings());
}

void Recorder::Finished(std::string_view cue) { Put("finish", cue, {}); }

void Recorder::Put(std::string_view command, std::string_view name, std::span<const std::uint32_t> clock) {
    if (ended_ || stopped_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first event after construction has no earlier one and gets a pace of 0.
    const std::int64_t since =
        last_ == std::chrono::steady_clock::time_point{}
            ? 0
            : std::chrono::duration_cast<std::chrono::milliseconds>(now - last_).count();
    last_ = now;
    line_.clear();
    AppendEvent(line_, command, name, clock, since);
    // Before a start the line joins held_, which StartNew puts after its header so the record
    // holds the whole game.
    if (started_) {
        file_.Write(line_);
    } else {
        held_ += line_;
    }
}

void Recorder::Hold(std::string_view lines) {
    if (!started_) held_ += lines;
}

void Recorder::StartNew(std::string_view header) {
    if (started_) return;
    started_ = true;
    std::string first(header);
    first += held_;
    held_.clear();
    file_.StartNew(first);
}

void Recorder::StartFrom(std::string_view record) {
    if (started_) return;
    started_ = true;
    held_.clear();
    // The pace is measured from now, so the first new event does not count the time spent
    // replaying the earlier record.
    last_ = std::chrono::steady_clock::now();
    file_.StartNew(record);
}

void Recorder::Continue() {
    if (started_) return;
    started_ = true;
    held_.clear();
    last_ = std::chrono::steady_clock::now();  // the pace from the moment the game went on
    file_.Append();
}

void Recorder::Ended() {
    if (ended_) return;
    ended_ = true;
    // The end marker is written only to a record that was started and not stopped, but ended_ is
    // set either way, so later events are dropped.
    if (started_ && !stopped_) file_.Write(kEndedLine);
}

}  // namespace mistrada
