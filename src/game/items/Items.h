#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/GameState.h"

namespace mistrada {

// Something the hero can drink or eat in battle. What he holds is the
// visible entries of the item menu; the shop sells an entry again once it
// has been used up.
struct Item {
    std::string_view handler;           // the click on its entry
    std::string_view entry;             // its label in the item menu Panel26
    std::string_view shopEntry;         // the shop's label for it; none for what cannot be bought
    std::int32_t GameState::*held;      // 1 while held; none for the tear, which TearFound records
    std::optional<std::int32_t> heal;   // hit points given back, never past MaxHP; none: all of them
    std::string_view usedLine;
    std::string_view healedLine;
};

namespace items {
inline constexpr Item Herb{"Label60Click", "Label60", "Label27", &GameState::HerbCount, 10,
                           "ジェニファは薬草を使った。", "ジェニファのＨＰが回復した。"};
inline constexpr Item SuperHerb{"Label61Click", "Label61", "Label28", &GameState::SuperHerbCount, std::nullopt,
                                "ジェニファは超薬草を使った。", "ジェニファのＨＰが完全回復した。"};
inline constexpr Item DragonTear{"Label77Click", "Label77", {}, nullptr, std::nullopt,
                                 "ジェニファはドラゴンの涙を飲んだ。", "ジェニファのＨＰが完全回復した。"};
}  // namespace items

// The item menu, top to bottom.
inline constexpr const Item* kItemMenu[] = {&items::Herb, &items::SuperHerb, &items::DragonTear};

// A spell or technique of the skill menu. It costs nothing, never misses
// and is never used up. Its lines name the enemy where they say {name}.
struct Skill {
    std::string_view handler;
    std::string_view entry;  // its label in the skill menu Panel27
    std::int32_t least;      // the damage is least + a draw of 0..spread-1
    std::int32_t spread;
    std::string_view line1;
    std::string_view line2;
};

// The skill menu, top to bottom.
inline constexpr Skill kSkillMenu[] = {
    {"Label62Click", "Label62", 1, 10, "ジェニファは呪文を唱えた。", "「ムロマチバクファー！！！」"},
    {"Label63Click", "Label63", 6, 3, "ジェニファは呪文を唱えた。", "「イソノワカメデューム！！！」"},
    {"Label65Click", "Label65", 1, 25, "ジェニファはヌボラさんの笑顔を思い出した。", "「ヌボラサンダー！！！」"},
    {"Label76Click", "Label76", 1, 30, "ジェニファは{name}に間合いを詰めた。", "おもいっきり{name}の目を指で刺した。"},
};

}  // namespace mistrada
