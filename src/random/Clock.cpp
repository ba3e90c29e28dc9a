#include "random/Clock.h"

#include <chrono>

namespace mistrada {

std::uint32_t SystemClock::MillisecondsSinceMidnight() const {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Unix time has no leap seconds, so every day is exactly this long.
    return static_cast<std::uint32_t>(sinceEpoch % kMillisecondsPerDay);
}

}  // namespace mistrada
