#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>

namespace mistrada {

inline constexpr std::uint32_t kMillisecondsPerDay = 86'400'000;

// The time of day the random generator reseeds from, in milliseconds since
// midnight UTC. Injected so that tests and replays are exact.
class TimeOfDayClock {
public:
    virtual ~TimeOfDayClock() = default;
    virtual std::uint32_t MillisecondsSinceMidnight() const = 0;
};

class SystemClock final : public TimeOfDayClock {
public:
    std::uint32_t MillisecondsSinceMidnight() const override;
};

// A clock that shows whatever it was last set to. It can also be given a
// run of readings, one per reading, for a time that moves on within one
// click (two reseeds a millisecond apart); the last of them then stays.
class ManualClock final : public TimeOfDayClock {
public:
    explicit ManualClock(std::uint32_t ms = 0) : ms_(ms) {}
    void Set(std::uint32_t ms) {
        ms_ = ms;
        readings_.clear();
    }
    void SetSequence(std::initializer_list<std::uint32_t> readings) {
        readings_.assign(readings.begin(), readings.end());
    }
    void SetSequence(std::span<const std::uint32_t> readings) {
        readings_.assign(readings.begin(), readings.end());
    }
    std::uint32_t MillisecondsSinceMidnight() const override {
        if (!readings_.empty()) {
            ms_ = readings_.front();
            readings_.pop_front();
        }
        return ms_;
    }

private:
    mutable std::uint32_t ms_;
    mutable std::deque<std::uint32_t> readings_;
};

}  // namespace mistrada
