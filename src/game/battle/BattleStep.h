#pragma once

#include <cstdint>

namespace mistrada {

// What the next click on the message panel does. A scene that wants the
// player to click on through a message sets one of these and shows
// Panel13; the turn engine performs the continuation on the click.
namespace battle_step {
inline constexpr std::int32_t TitlePage = 0;         // the title and the first prologue page
inline constexpr std::int32_t SecondProloguePage = 1;
inline constexpr std::int32_t EnemyReply = 2;        // the hero has acted: the enemy replies, or falls
inline constexpr std::int32_t BattleOver = 3;        // victory or death is on the panel
inline constexpr std::int32_t SpringBath = 4;
inline constexpr std::int32_t RuinsMessage = 5;
inline constexpr std::int32_t DragonGateLevelUp = 6;
inline constexpr std::int32_t SentryLevelUp = 7;
inline constexpr std::int32_t Dream = 8;
inline constexpr std::int32_t PowerUp = 9;
inline constexpr std::int32_t KeyOnTheGround = 10;
inline constexpr std::int32_t DoorOfLightLevelUp = 12;
inline constexpr std::int32_t CastleFoeLevelUp = 13;
inline constexpr std::int32_t TearOnTheGround = 14;
inline constexpr std::int32_t FindTaken = 20;        // the forest's find is in the hero's hands
inline constexpr std::int32_t Idle = 100;            // walking, talking, or a battle waiting for a command
}  // namespace battle_step

}  // namespace mistrada
