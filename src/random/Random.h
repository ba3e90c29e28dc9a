#pragma once

#include <cstdint>

#include "random/Clock.h"

namespace mistrada {

// The game's random generator: a 32-bit linear congruential sequence,
// reseeded from the time of day before almost every decision.
class Random {
public:
    explicit Random(const TimeOfDayClock& clock) : clock_(clock) {}

    // seed := milliseconds since midnight UTC.
    void Reseed() { seed_ = clock_.MillisecondsSinceMidnight(); }
    // A value in 0..n-1 (n >= 1): advance the seed, then scale it by n.
    std::int32_t Draw(std::int32_t n);

    std::uint32_t Seed() const { return seed_; }
    void SetSeed(std::uint32_t seed) { seed_ = seed; }

private:
    const TimeOfDayClock& clock_;
    std::uint32_t seed_ = 0;
};

}  // namespace mistrada
