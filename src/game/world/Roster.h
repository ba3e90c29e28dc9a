#pragma once

#include <cstdint>
#include <string_view>

#include "game/world/Enemy.h"

namespace mistrada {

// Where the turn engine sends the hero once a battle is over. The field
// codes (1 to 6, 8 to 10) name the pair of panels a victory leads to and
// are written by the direction rows; these are the others.
namespace after_battle {
inline constexpr std::int32_t HeroDied = 0;
inline constexpr std::int32_t Sentry = 7;          // a level-up, then into the phantom kingdom
inline constexpr std::int32_t DemonCastleFoe = 11;  // a level-up, then back into the castle
inline constexpr std::int32_t DemonKing = 12;      // the ending
}  // namespace after_battle

// A battle the story starts rather than a direction button: the foe, the
// code the turn engine routes by, and the line the fight opens with.
struct ScriptedBattle {
    Enemy enemy;
    std::int32_t afterBattle;
    std::string_view openingLine;
};

// The scripted foes. The castle's foes fight at the rank their handler
// sets; the sentry at the rank in force beyond the Dragon Gate.
namespace scripted {
inline constexpr ScriptedBattle Sentry{
    {"番兵", 20, "Image38"}, after_battle::Sentry, "突然、番兵が襲いかかってきた！！"};
inline constexpr ScriptedBattle DemonKingsHenchman{
    {"大魔王の手下", 100, "Image47"}, after_battle::DemonCastleFoe, "大魔王の手下LV30が現れた！！"};
inline constexpr ScriptedBattle MysteriousMan{
    {"謎の男", 150, "Image50"}, after_battle::DemonCastleFoe, "謎の男が現れた！！"};
inline constexpr ScriptedBattle DemonKing{
    {"大魔王", 300, "Image48"}, after_battle::DemonKing, "大魔王が現れた！！"};
}  // namespace scripted

// Every enemy picture on the window; a battle's end hides all of them.
inline constexpr std::string_view kEnemyPictures[] = {
    "Image19", "Image21", "Image22", "Image26", "Image36",
    "Image37", "Image38", "Image47", "Image48", "Image50",
};

}  // namespace mistrada
