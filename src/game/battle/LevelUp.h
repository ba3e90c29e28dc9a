#pragma once

#include <cstdint>

namespace mistrada {

// How a level-up's hit-point gain is drawn: factor × (r + offset), r a
// draw in 0..draws-1 after a reseed.
struct LevelGain {
    std::int32_t draws;
    std::int32_t factor;
    std::int32_t offset;
};

// The six level-ups of the game.
namespace gains {
inline constexpr LevelGain GoldenSpring{2, 2, 1};    // 2 or 4
inline constexpr LevelGain DragonGate{2, 2, 2};      // 4 or 6
inline constexpr LevelGain Sentry{2, 2, 1};          // 2 or 4
inline constexpr LevelGain PowerUp{2, 4, 3};         // 12 or 16
inline constexpr LevelGain DoorOfLight{3, 1, 6};     // 6, 7 or 8
inline constexpr LevelGain DemonCastleFoe{2, 3, 5};  // 15 or 18
}  // namespace gains

}  // namespace mistrada
