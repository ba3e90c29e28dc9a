#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// The file a game is recorded in. Each event goes to the file in one write
// as soon as it has happened, so a crash or a kill loses at most the event
// under way. A write that fails says so once on `err`; the game then goes
// on unrecorded.
class RecordFile {
public:
    // A new record keeps the one before it as `previous`.
    RecordFile(std::filesystem::path path, std::filesystem::path previous, std::ostream& err);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // A new record: the one there was is kept as the previous one.
    bool StartNew(std::string_view header);
    // Goes on with the record there is; a last line cut short by a crash
    // is dropped first, so what follows starts on a line of its own.
    bool Append();
    void Write(std::string_view lines);
    bool Open() const { return fd_ >= 0; }

private:
    bool Fail(const std::string& what);

    std::filesystem::path path_;
    std::filesystem::path previous_;
    std::ostream& err_;
    int fd_ = -1;
    bool failed_ = false;
};

// Records a live game: each click, tick and finished cue, with the clock
// readings its handler made. Events before a record is started (on the
// title, or watched from another record) are held, so the record that then
// starts holds the whole game.
class Recorder {
public:
    Recorder(RecordFile& file, RecordingClock& clock) : file_(file), clock_(clock) {}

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
    // The game has ended: the record says so, and records nothing more.
    void Ended();
    // Stops recording (what is recorded stays).
    void Stop() { stopped_ = true; }

    bool Started() const { return started_; }
    const std::string& Held() const { return held_; }

private:
    void Put(std::string_view command, std::string_view name, std::span<const std::uint32_t> clock);

    RecordFile& file_;
    RecordingClock& clock_;
    std::string line_;  // reused, so an event allocates nothing
    std::string held_;
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
    bool ended_ = false;
    bool stopped_ = false;
};

}  // namespace mistrada
