#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/world/Enemy.h"

namespace mistrada {

// One direction button of the open country. A click draws 0..n-1: 0 meets
// the row's enemy, any other value v leads to destinations[v - 1].
struct DirectionRow {
    std::string_view handler;  // the click handler's name, e.g. "Button19Click"
    std::string_view panel;    // the location panel the button stands on
    std::string_view caption;  // "北", "東", "西" or "南"
    std::int32_t afterBattle;  // where a won battle puts the hero (the turn engine's code)
    std::int32_t n;
    Enemy enemy;
    std::array<std::string_view, 4> destinations;
};

// Every direction button that can meet an enemy: the fields, the lost
// forest and the demon realm, in the order of their buttons.
std::span<const DirectionRow> DirectionRows();

// The row of one handler; the forest's finds fall back on theirs.
const DirectionRow& DirectionRowOf(std::string_view handler);

}  // namespace mistrada
