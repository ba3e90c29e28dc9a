#pragma once

#include <cstdint>
#include <string_view>

#include "game/world/Roster.h"

namespace mistrada {

// One of the three fights in the demon castle. Which of the castle's
// forward buttons is visible is the hero's progress there: a fight hides
// its own button and shows the next one as it begins.
struct CastleBattle {
    std::string_view handler;
    ScriptedBattle foe;
    std::int32_t enemyRank;
    std::string_view ownButton;   // empty: the last fight leaves the buttons alone
    std::string_view nextButton;
};

// In the order they must be fought.
inline constexpr CastleBattle kCastleBattles[] = {
    {"Button100Click", scripted::DemonKingsHenchman, 3, "Button100", "Button101"},
    {"Button101Click", scripted::MysteriousMan, 3, "Button101", "Button102"},
    {"Button102Click", scripted::DemonKing, 4, {}, {}},
};

// The demon realm's rank, back in force once the hero leaves the castle.
inline constexpr std::int32_t kDemonRealmRank = 2;

}  // namespace mistrada
