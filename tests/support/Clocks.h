#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "random/Clock.h"

namespace mistrada::testing {

// One draw after a reseed: its n and the value wanted from it.
struct WantedDraw {
    std::int32_t n;
    std::int32_t value;
};

// The first millisecond of the day, from `from` on, whose reseed makes the
// draws that follow it come out as wanted, in order. Worked out from the
// generator's formula (seed := seed × 134775813 + 1, value := seed × n >> 32),
// not from the game's own generator.
inline std::uint32_t FirstClockDrawing(std::initializer_list<WantedDraw> draws, std::uint32_t from = 0) {
    for (std::uint32_t ms = from; ms < kMillisecondsPerDay; ++ms) {
        std::uint32_t seed = ms;
        bool all = true;
        for (const auto& draw : draws) {
            seed = seed * 134775813u + 1u;
            if (static_cast<std::int32_t>((std::uint64_t{seed} * static_cast<std::uint32_t>(draw.n)) >> 32) !=
                draw.value) {
                all = false;
                break;
            }
        }
        if (all) return ms;
    }
    throw std::logic_error("no millisecond of the day gives those draws");
}

// The same for a single draw of 0..n-1.
inline std::uint32_t ClockDrawing(std::int32_t n, std::int32_t wanted, std::uint32_t from = 0) {
    return FirstClockDrawing({{n, wanted}}, from);
}

}  // namespace mistrada::testing
