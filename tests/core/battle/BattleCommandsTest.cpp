/*
 * Checks the battle menu's three commands. Attack takes the next draw plus a bonus for the weapon
 * off the enemy's HP and writes three lines. Defend and flee write one line and change nothing but
 * the step. Every command closes the menu Panel12, opens the message panel Panel13 and sets the
 * step to EnemyReply. CommandGame starts a battle against a 40 HP foe, NextDraws fixes the draw,
 * and AttackLines holds the second line expected for each weapon and draw.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/battle/BattleStep.h"
#include "support/BattleFixture.h"

namespace mistrada {
namespace {

using testing::FieldGame;

// In battle against a monster named so that every message shows the name.
struct CommandGame : FieldGame {
    // The weapon is set before the battle starts; weapon 0 is the one with no bonus.
    explicit CommandGame(std::int32_t weapon = 0) {
        form.State.Weapon = weapon;
        Meet(Enemy{"ゾンビ", 40, "Image19"});
    }
};

// Line 2 of an attack for each weapon and draw, with N the enemy's name.
std::array<std::string, 3> AttackLines(std::int32_t weapon, const std::string& N) {
    // Rows are weapons 0 to 6 and columns are draws 0 to 2; lines[weapon] needs a weapon in that
    // range.
    const std::array<std::string, 3> lines[] = {
        {"ジェニファは石につまずいて転んだ。", "ジェニファは" + N + "をツメでひっかいた。", "ジェニファは" + N + "をおもいっきり殴った。"},
        {"ジェニファは銀のつるぎを振り回した。", "ジェニファは" + N + "を切り裂いた。", "ジェニファは" + N + "を投げ飛ばした。"},
        {"ジェニファは金のつるぎを振り回した。", "ジェニファは" + N + "に斬りかかった。", "ジェニファは" + N + "を後ろから刺した。"},
        {"ジェニファは夢心地になった。", "ジェニファは夢心地の斧を振りかざした。", "ジェニファは" + N + "を斧で真っ二つにした。"},
        {"ジェニファは目に入るすべての物を破壊した。", "ジェニファは" + N + "をみじん斬りにした。", "ジェニファは" + N + "を八つ裂きにした。"},
        {"ジェニファは魔神と化した。", "ジェニファは素早く" + N + "の首を撥ねた。", "ジェニファは魔神の如く" + N + "を斬り裂いた。"},
        {"ジェニファはＳの気を感じた。", "ジェニファは" + N + "を滅多打ちにした。", "ジェニファは" + N + "をムチ打ちの刑とした。"},
    };
    return lines[weapon];
}

TEST(BattleCommandsTest, AttackDealsTheDrawPlusTheWeaponsBonusWithItsMessage) {
    // Damage is the draw plus the bonus: weapon 3 with draw 1 deals 1 + 8 = 9, leaving 31 of 40
    // HP.
    const std::int32_t bonus[] = {0, 2, 4, 8, 14, 20, 29};
    for (std::int32_t weapon = 0; weapon < 7; ++weapon) {
        for (std::int32_t d = 0; d < 3; ++d) {
            CommandGame game(weapon);
            game.NextDraws({{3, d}});
            // Read before the click, so exactly one beep per attack can be checked.
            const int beeps = game.window.Beeps();
            game.form.Click("Label34");

            SCOPED_TRACE("weapon " + std::to_string(weapon) + " draw " + std::to_string(d));
            const std::int32_t damage = d + bonus[weapon];
            EXPECT_EQ(game.window.Text("Label35"), "ジェニファの攻撃！！");
            EXPECT_EQ(game.window.Text("Label36"), AttackLines(weapon, "ゾンビ")[d]);
            EXPECT_EQ(game.window.Text("Label37"), "ゾンビに" + std::to_string(damage) + "のダメージをあたえた。");
            EXPECT_EQ(game.form.State.Damage, damage);
            EXPECT_EQ(game.form.State.EnemyHP, 40 - damage);
            EXPECT_EQ(game.form.State.BattleStep, battle_step::EnemyReply);
            EXPECT_EQ(game.window.Beeps(), beeps + 1);
            EXPECT_FALSE(game.Shown("Panel12"));
            EXPECT_TRUE(game.Shown("Panel13"));
        }
    }
}

// Draw 0 with the weapon whose bonus is 0 deals 0 damage, so the HP stays at 40.
TEST(BattleCommandsTest, AStumbleWithTheCopperSwordLeavesTheEnemyWhole) {
    CommandGame game;
    game.NextDraws({{3, 0}});
    game.form.Click("Label34");
    EXPECT_EQ(game.Lines(), "ジェニファの攻撃！！|ジェニファは石につまずいて転んだ。|ゾンビに0のダメージをあたえた。");
    EXPECT_EQ(game.form.State.EnemyHP, 40);
}

// The attack does not look for a victory: that is the next click's.
TEST(BattleCommandsTest, AnAttackPastZeroStillOnlyShowsTheBlow) {
    CommandGame game(6);
    game.form.State.EnemyHP = 3;
    game.NextDraws({{3, 2}});
    game.form.Click("Label34");
    // Weapon 6 with draw 2 deals 2 + 29 = 31, taking 3 HP down to -28 with no victory shown.
    EXPECT_EQ(game.form.State.EnemyHP, 3 - 31);
    EXPECT_EQ(game.window.Text("Label35"), "ジェニファの攻撃！！");
    EXPECT_FALSE(game.Shown("Label40"));
    EXPECT_EQ(game.form.State.BattleStep, battle_step::EnemyReply);
}

TEST(BattleCommandsTest, DefendAndFleeOnlyPassTheTurn) {
    struct Case {
        std::string_view label;
        std::string_view line;
    };
    for (const Case c : {Case{"Label43", "ジェニファは体を小さくして後ろを向いた。"}, Case{"Label44", "逃げれない。"}}) {
        CommandGame game;
        // A caption left over from before, which the command must blank. Lines joins the three
        // labels with '|', so the command's line is followed by two empty ones.
        game.window.SetCaption("Label36", "left over");
        auto expected = game.form.State;
        expected.BattleStep = battle_step::EnemyReply;
        const int beeps = game.window.Beeps();
        game.form.Click(c.label);
        EXPECT_EQ(game.Lines(), std::string(c.line) + "||") << c.label;
        // The whole state matches apart from the step.
        EXPECT_EQ(game.form.State, expected) << c.label;
        EXPECT_EQ(game.window.Beeps(), beeps) << c.label;
        EXPECT_FALSE(game.Shown("Panel12")) << c.label;
        EXPECT_TRUE(game.Shown("Panel13")) << c.label;
    }
}

// Defending changes nothing about the blow that follows; fleeing never
// works, even against the demon king.
TEST(BattleCommandsTest, AfterDefendOrFleeTheEnemyStrikesInFull) {
    for (const auto label : {"Label43", "Label44"}) {
        CommandGame game;
        game.form.State.EnemyRank = 2;
        game.form.State.HP = 30;
        game.form.Click(label);
        // Queued after the command so the enemy's blow uses it. At rank 2 with draw 2 that blow
        // takes 5 HP, whichever command came before.
        game.NextDraws({{3, 2}});
        game.form.Click("Panel13");
        EXPECT_EQ(game.form.State.HP, 30 - 5) << label;
        EXPECT_EQ(game.window.Text("Label35"), "ゾンビの魔界斬り！！") << label;
    }
}

TEST(BattleCommandsTest, TheMessagePanelWaitsWhileTheMenuIsOpen) {
    CommandGame game;
    const auto before = game.Take();
    // While the menu is open, clicks on the message panel, its lines and the form all leave the
    // window as it was.
    for (const auto target : {"Panel13", "Label35", "Label36", "Label37", "Form1"}) game.form.Click(target);
    EXPECT_EQ(game.Take(), before);
}

}  // namespace
}  // namespace mistrada
