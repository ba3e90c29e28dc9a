#pragma once

#include <cstdint>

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

// A clock that shows whatever it was last set to.
class ManualClock final : public TimeOfDayClock {
public:
    explicit ManualClock(std::uint32_t ms = 0) : ms_(ms) {}
    void Set(std::uint32_t ms) { ms_ = ms; }
    std::uint32_t MillisecondsSinceMidnight() const override { return ms_; }

private:
    std::uint32_t ms_;
};

}  // namespace mistrada
