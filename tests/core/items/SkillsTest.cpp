#include <gtest/gtest.h>

#include <string>

#include "support/MenuBattle.h"

namespace mistrada {
namespace {

using testing::MenuBattle;

// Past the ultimate wizard's power-up: the menu is open with his two
// spells, and whatever else the test teaches.
struct SkillBattle : MenuBattle {
    SkillBattle() {
        form.State.SkillsLearned = 1;
        window.ShowControl("Label62");
        window.ShowControl("Label63");
    }
};

TEST(SkillsTest, BeforeThePowerUpTheTurnIsLost) {
    MenuBattle game;
    game.window.ShowControl("Label62");  // the menu goes by the flag, not by its entries
    game.MeetZombie();
    game.form.Click("Label41");
    EXPECT_EQ(game.form.State.BattleStep, 2);
    EXPECT_FALSE(game.Shown("Panel12"));
    EXPECT_FALSE(game.Shown("Panel27"));
    EXPECT_TRUE(game.Shown("Panel13"));
    EXPECT_EQ(game.Lines(), "ジェニファは特技を覚えてない。||");
    EXPECT_EQ(game.form.State.EnemyHP, 4);

    game.form.Click("Panel13");
    EXPECT_EQ(game.window.Text("Label35"), "ゾンビの攻撃");
}

TEST(SkillsTest, OnceLearnedTheMenuOpensInPlaceOfTheMessages) {
    SkillBattle game;
    game.MeetZombie();
    game.form.Click("Label41");
    EXPECT_EQ(game.form.State.BattleStep, 100);
    EXPECT_FALSE(game.Shown("Panel12"));
    EXPECT_FALSE(game.Shown("Panel13"));
    EXPECT_TRUE(game.Shown("Panel27"));
    EXPECT_TRUE(game.Shown("Label62"));
    EXPECT_TRUE(game.Shown("Label63"));
    EXPECT_FALSE(game.Shown("Label65"));
    EXPECT_FALSE(game.Shown("Label76"));

    const GameState state = game.form.State;
    game.form.Click("Form1");
    EXPECT_EQ(game.form.State, state);
}

struct SkillCase {
    std::string_view entry;
    std::int32_t lowest, highest;
    std::string_view line1, line2;
};

// The enemy is called 宇宙人 here, so lines that name it show it.
const SkillCase kSkills[] = {
    {"Label62", 1, 10, "ジェニファは呪文を唱えた。", "「ムロマチバクファー！！！」"},
    {"Label63", 6, 8, "ジェニファは呪文を唱えた。", "「イソノワカメデューム！！！」"},
    {"Label65", 1, 25, "ジェニファはヌボラさんの笑顔を思い出した。", "「ヌボラサンダー！！！」"},
    {"Label76", 1, 30, "ジェニファは宇宙人に間合いを詰めた。", "おもいっきり宇宙人の目を指で刺した。"},
};

TEST(SkillsTest, EverySkillHitsForItsWholeRange) {
    for (const auto& skill : kSkills) {
        const std::int32_t spread = skill.highest - skill.lowest + 1;
        for (std::int32_t damage : {skill.lowest, skill.highest}) {
            SCOPED_TRACE(std::string(skill.entry) + " for " + std::to_string(damage));
            SkillBattle game;
            game.window.ShowControl(skill.entry);
            game.Meet(Enemy{"宇宙人", 100, "Image21"});
            game.NextDraws({{spread, damage - skill.lowest}});
            game.form.Click("Label41");
            game.form.Click(skill.entry);

            EXPECT_EQ(game.form.State.Damage, damage);
            EXPECT_EQ(game.form.State.EnemyHP, 100 - damage);
            EXPECT_EQ(game.Lines(), std::string(skill.line1) + "|" + std::string(skill.line2) + "|宇宙人に" +
                                        std::to_string(damage) + "のダメージをあたえた。");
            EXPECT_EQ(game.form.State.BattleStep, 2);
            EXPECT_FALSE(game.Shown("Panel27"));
            EXPECT_TRUE(game.Shown("Panel13"));
            EXPECT_TRUE(game.window.IsVisible(skill.entry));  // never used up
        }
    }
}

// Skills cost nothing and can be used turn after turn; a skill that fells
// the enemy wins on the next click.
TEST(SkillsTest, ASkillCanBeUsedEveryTurnAndWinsLikeAnAttack) {
    SkillBattle game;
    game.MeetZombie(13);
    game.NextDraws({{3, 0}});  // the spell hits for 6; the zombie hits for 0
    for (int turn = 0; turn < 2; ++turn) {
        game.form.Click("Label41");
        game.form.Click("Label63");
        EXPECT_EQ(game.form.State.EnemyHP, 13 - 6 * (turn + 1));
        game.form.Click("Panel13");
        EXPECT_TRUE(game.Shown("Panel12"));
    }
    game.form.Click("Label41");
    game.form.Click("Label63");
    EXPECT_EQ(game.form.State.EnemyHP, -5);
    game.form.Click("Panel13");
    EXPECT_EQ(game.window.Text("Label35"), "ゾンビを倒した。");
    EXPECT_EQ(game.form.State.BattleStep, 3);
}

}  // namespace
}  // namespace mistrada
