// The direction buttons of the open country, as one table. Every row
// follows the same move; the forest's two finds and its one exit are in
// Directions.cpp.
#include <stdexcept>
#include <string>

#include "game/world/Directions.h"

namespace mistrada {
namespace {

// handler, panel, caption, AfterBattle, n, the enemy on 0 (name, hit
// points, picture), the destinations of 1..n-1.
constexpr DirectionRow kDirectionRows[] = {
    {"Button19Click", "Panel9", "北", 1, 5, {"ゾンビ", 4, "Image19"}, {"Panel10", "Panel11", "Panel10", "Panel11"}},
    {"Button20Click", "Panel9", "東", 1, 3, {"宇宙人", 4, "Image21"}, {"Panel10", "Panel11"}},
    {"Button21Click", "Panel9", "西", 1, 5, {"ゾンビ", 4, "Image19"}, {"Panel10", "Panel11", "Panel10", "Panel11"}},
    {"Button22Click", "Panel10", "北", 3, 3, {"ゴキブリ", 4, "Image26"}, {"Panel9", "Panel11"}},
    {"Button23Click", "Panel10", "東", 3, 5, {"茶羽根ゴキブリ", 2, "Image26"}, {"Panel9", "Panel11", "Panel9", "Panel11"}},
    {"Button25Click", "Panel10", "南", 3, 5, {"土星人", 2, "Image21"}, {"Panel9", "Panel11", "Panel9", "Panel11"}},
    {"Button26Click", "Panel11", "北", 2, 4, {"ドゥルバ", 3, "Image22"}, {"Panel10", "Panel14", "Panel9"}},
    {"Button28Click", "Panel11", "西", 2, 3, {"侵略者", 3, "Image22"}, {"Panel10", "Panel14"}},
    {"Button29Click", "Panel11", "南", 2, 4, {"ゴースト", 4, "Image19"}, {"Panel10", "Panel14", "Panel9"}},
    {"Button31Click", "Panel14", "東", 1, 3, {"極悪宇宙人", 3, "Image21"}, {"Panel10", "Panel11"}},
    {"Button32Click", "Panel14", "西", 1, 3, {"ゴキブリ", 4, "Image26"}, {"Panel10", "Panel11"}},
    {"Button33Click", "Panel14", "南", 1, 3, {"ドゥルバ", 3, "Image22"}, {"Panel10", "Panel11"}},
    {"Button49Click", "Panel19", "北", 4, 3, {"原住民", 9, "Image36"}, {"Panel20", "Panel21"}},
    {"Button50Click", "Panel19", "東", 4, 4, {"トラ", 6, "Image37"}, {"Panel20", "Panel21", "Panel20"}},
    {"Button52Click", "Panel19", "南", 4, 3, {"人食い族", 6, "Image36"}, {"Panel20", "Panel21"}},
    {"Button53Click", "Panel20", "北", 5, 4, {"半虎人", 10, "Image37"}, {"Panel19", "Panel21", "Panel22"}},
    {"Button54Click", "Panel20", "東", 5, 3, {"迷いのゴキブリ", 7, "Image26"}, {"Panel22", "Panel21"}},
    {"Button55Click", "Panel20", "西", 5, 4, {"裸族", 8, "Image36"}, {"Panel19", "Panel21", "Panel21"}},
    {"Button56Click", "Panel20", "南", 5, 4, {"原住民", 12, "Image36"}, {"Panel19", "Panel21", "Panel22"}},
    {"Button57Click", "Panel21", "北", 6, 4, {"ゴキブリ魔人", 4, "Image26"}, {"Panel20", "Panel20", "Panel22"}},
    {"Button58Click", "Panel21", "東", 6, 4, {"野生のゴキブリ", 5, "Image26"}, {"Panel20", "Panel20", "Panel22"}},
    {"Button59Click", "Panel21", "西", 6, 4, {"人食い族", 7, "Image36"}, {"Panel20", "Panel20", "Panel19"}},
    {"Button60Click", "Panel21", "南", 6, 4, {"猛虎", 5, "Image37"}, {"Panel20", "Panel20", "Panel19"}},
    {"Button61Click", "Panel22", "北", 4, 3, {"裸族", 6, "Image36"}, {"Panel20", "Panel21"}},
    {"Button62Click", "Panel22", "東", 4, 4, {"首刈り族", 7, "Image36"}, {"Panel20", "Panel21", "Panel21"}},
    {"Button63Click", "Panel22", "西", 4, 4, {"首刈り族", 7, "Image36"}, {"Panel20", "Panel21", "Panel21"}},
    {"Button64Click", "Panel22", "南", 4, 4, {"首刈り族", 6, "Image36"}, {"Panel20", "Panel21", "Panel21"}},
    {"Button88Click", "Panel31", "北", 8, 3, {"カエル", 20, "Image47"}, {"Panel32", "Panel33"}},
    {"Button89Click", "Panel31", "東", 8, 3, {"毒カエル", 18, "Image47"}, {"Panel32", "Panel33"}},
    {"Button90Click", "Panel31", "西", 8, 3, {"怪物", 19, "Image22"}, {"Panel32", "Panel33"}},
    {"Button91Click", "Panel32", "北", 9, 3, {"カエル大名", 27, "Image47"}, {"Panel31", "Panel33"}},
    {"Button92Click", "Panel32", "東", 9, 3, {"怪物", 23, "Image22"}, {"Panel31", "Panel33"}},
    {"Button93Click", "Panel32", "西", 9, 3, {"ケロッグ", 21, "Image47"}, {"Panel31", "Panel33"}},
    {"Button94Click", "Panel32", "南", 9, 3, {"魔界の剣士", 25, "Image38"}, {"Panel31", "Panel33"}},
    {"Button96Click", "Panel33", "東", 10, 3, {"呪われた戦士", 22, "Image38"}, {"Panel31", "Panel32"}},
    {"Button97Click", "Panel33", "西", 10, 3, {"小さな生物", 18, "Image22"}, {"Panel31", "Panel32"}},
    {"Button98Click", "Panel33", "南", 10, 3, {"トノサマガエル", 20, "Image47"}, {"Panel31", "Panel32"}},
};

}  // namespace

// Every row becomes its own handler calling MoveInDirection. A row's n must lie between 1 and 5:
// Draw(n) gives 0..n-1, and a draw v above 0 reads destinations[v - 1] from four slots. For
// Button19Click n is 5, so 0 meets the ゾンビ and 1 to 4 lead to Panel10, Panel11, Panel10, Panel11.
// Rows with n 3 leave their last two slots empty and never read them. Repeated destinations weigh
// the odds: on Panel21 north, two of the three moves go to Panel20.
std::span<const DirectionRow> DirectionRows() { return kDirectionRows; }

// Searches by name for the two Panel22 handlers, which look at the ground first and otherwise move
// as their row says. Each keeps the row in a function-local static reference, so the search runs
// only on its first plain move.
const DirectionRow& DirectionRowOf(std::string_view handler) {
    // The scan follows table order, from the fields' Button19Click to the demon realm's
    // Button98Click.
    for (const auto& row : kDirectionRows) {
        // string_view compares contents, not pointers, so any view of the same text finds the row;
        // each handler name appears once in the table, so the match is unique.
        if (row.handler == handler) return row;
    }
    // An unknown name throws rather than falling back on some row. If this happens while one of
    // those static references is being initialised, the reference stays unset and the next call
    // tries again.
    throw std::out_of_range("no direction row for " + std::string(handler));
}

}  // namespace mistrada
