#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "random/Clock.h"

namespace mistrada {

// The game's clock as a recorded game needs it: it reads the time from a
// source (the system's, or a replay's while one plays) and notes every
// reading of the event under way, so the record can say what the handler
// saw.
class RecordingClock final : public TimeOfDayClock {
public:
    // More readings than any handler takes; the rest of a run is dropped.
    static constexpr std::size_t kMaxReadings = 16;

    explicit RecordingClock(const TimeOfDayClock& source) : source_(&source) {}
    void SetSource(const TimeOfDayClock& source) { source_ = &source; }

    std::uint32_t MillisecondsSinceMidnight() const override;

    // Forgets the readings of the event before.
    void BeginEvent() { count_ = 0; }
    std::span<const std::uint32_t> Readings() const { return {readings_.data(), count_}; }

private:
    const TimeOfDayClock* source_;
    mutable std::array<std::uint32_t, kMaxReadings> readings_{};
    mutable std::size_t count_ = 0;
};

// The lines of one event as a record holds them: the clock its handler read
// (one time, or one per reading where they differ), then the command with
// the milliseconds since the event before as a comment, for watching it at
// the pace it was played. Appended to `out`.
void AppendEvent(std::string& out, std::string_view command, std::string_view name,
                 std::span<const std::uint32_t> clock, std::int64_t sinceBeforeMs);

// The comment `AppendEvent` writes, read back: the milliseconds, or -1.
std::int64_t PaceOf(std::string_view line);

// The comment that marks a game that has ended (game over, the credits).
inline constexpr std::string_view kEndedLine = "# the game has ended\n";

// Where a recorder puts a game: a file of its own in the folder of games,
// or the one file the command line names.
class RecordTarget {
public:
    virtual ~RecordTarget() = default;
    // A new game's record, beginning with `first`.
    virtual bool StartNew(std::string_view first) = 0;
    // Goes on with the record of the game continued.
    virtual bool Append() = 0;
    virtual void Write(std::string_view lines) = 0;
    // A place or a battle ended: the record is made durable now rather
    // than within the second.
    virtual void Milestone() {}
};

// Records a live game: each click, tick and finished cue, with the clock
// readings its handler made. Events before a record is started (on the
// title, or watched from another record) are held, so the record that then
// starts holds the whole game.
class Recorder {
public:
    Recorder(RecordTarget& file, RecordingClock& clock) : file_(file), clock_(clock) {}

    // Before a click or tick runs.
    void Before();
    // After it ran: the event and the clock readings it made.
    void After(std::string_view command, std::string_view name);
    // A cue played to its end.
    void Finished(std::string_view cue);
    // Lines already played in this game (a watched record), held like events.
    void Hold(std::string_view lines);
    // Starts a new record with the held events, or goes on with the one in
    // the file (the held events are then dropped: continuing replays it).
    void StartNew(std::string_view header);
    void Continue();
    // Starts a new record that holds `record` (a game taken up from an
    // earlier one's record, which was just replayed); held events are dropped.
    void StartFrom(std::string_view record);
    // A place or a battle ended.
    void Milestone() {
        if (started_ && !ended_ && !stopped_) file_.Milestone();
    }
    // The game has ended: the record says so, and records nothing more.
    void Ended();
    // Stops recording (what is recorded stays).
    void Stop() { stopped_ = true; }

    bool Started() const { return started_; }
    const std::string& Held() const { return held_; }

private:
    void Put(std::string_view command, std::string_view name, std::span<const std::uint32_t> clock);

    RecordTarget& file_;
    RecordingClock& clock_;
    std::string line_;  // reused, so an event allocates nothing
    std::string held_;
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
    bool ended_ = false;
    bool stopped_ = false;
};

}  // namespace mistrada
