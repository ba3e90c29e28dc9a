#include <gtest/gtest.h>

#include <string>

#include "support/MenuBattle.h"

namespace mistrada {
namespace {

using testing::MenuBattle;

TEST(ItemsTest, WithNothingHeldTheTurnIsLost) {
    MenuBattle game;
    game.MeetZombie();
    game.form.Click("Label42");
    EXPECT_EQ(game.form.State.BattleStep, 2);
    EXPECT_FALSE(game.Shown("Panel12"));
    EXPECT_FALSE(game.Shown("Panel26"));
    EXPECT_TRUE(game.Shown("Panel13"));
    EXPECT_EQ(game.Lines(), "ジェニファは道具を持ってない。||");

    // The enemy strikes next.
    game.form.Click("Panel13");
    EXPECT_EQ(game.window.Text("Label35"), "ゾンビの攻撃");
    EXPECT_TRUE(game.Shown("Panel12"));
}

TEST(ItemsTest, WithAnItemHeldTheMenuOpensInPlaceOfTheMessages) {
    MenuBattle game;
    game.BuyHerb();
    game.MeetZombie();
    game.form.Click("Label42");
    EXPECT_EQ(game.form.State.BattleStep, 100);
    EXPECT_FALSE(game.Shown("Panel12"));
    EXPECT_FALSE(game.Shown("Panel13"));
    EXPECT_TRUE(game.Shown("Panel26"));
    EXPECT_TRUE(game.Shown("Label60"));
    EXPECT_FALSE(game.Shown("Label61"));

    // The enemy waits for the hero's choice.
    const GameState state = game.form.State;
    game.form.Click("Form1");
    EXPECT_EQ(game.form.State, state);
    EXPECT_TRUE(game.Shown("Panel26"));
}

struct HerbCase {
    std::int32_t hp, maxHP, healed;
};

TEST(ItemsTest, TheHerbGivesTenHitPointsButNeverPastTheMaximum) {
    const HerbCase cases[] = {
        {20, 30, 30},  // exactly ten short
        {25, 30, 30},  // five short
        {19, 30, 29},
        {1, 30, 11},
        {30, 30, 30},  // at full hit points it is spent all the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.maxHP));
        MenuBattle game;
        game.BuyHerb();
        game.SetHitPoints(c.hp, c.maxHP);
        game.MeetZombie();
        game.form.Click("Label42");
        game.form.Click("Label60");

        EXPECT_EQ(game.form.State.HP, c.healed);
        EXPECT_EQ(game.window.Text("Label11"), std::to_string(c.healed));
        EXPECT_EQ(game.Lines(), "ジェニファは薬草を使った。|ジェニファのＨＰが回復した。|");
        EXPECT_EQ(game.form.State.ItemCount, 0);
        EXPECT_EQ(game.form.State.HerbCount, 0);
        EXPECT_FALSE(game.window.IsVisible("Label60"));
        EXPECT_TRUE(game.window.IsVisible("Label27"));  // on the shop's shelf again
        EXPECT_FALSE(game.Shown("Panel26"));
        EXPECT_TRUE(game.Shown("Panel13"));
        EXPECT_EQ(game.form.State.BattleStep, 2);
        EXPECT_EQ(game.form.State.EnemyHP, 4);
    }
}

// What each full-healing item leaves behind: its entry gone, and the shop
// offering it again if the shop sells it.
struct FullHealCase {
    std::string_view entry;
    std::string_view line1;
    std::string_view shopEntry;  // empty: nothing is put back on the shelf
};

TEST(ItemsTest, TheSuperHerbAndTheTearGiveBackEveryHitPoint) {
    const FullHealCase cases[] = {
        {"Label61", "ジェニファは超薬草を使った。", "Label28"},
        {"Label77", "ジェニファはドラゴンの涙を飲んだ。", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry));
        MenuBattle game;
        if (c.entry == "Label61") {
            game.BuySuperHerb();
        } else {
            game.FindTheTear();
        }
        game.SetHitPoints(2, 57);
        game.MeetZombie();
        const bool herbOnShelf = game.window.IsVisible("Label27");
        game.form.Click("Label42");
        game.form.Click(c.entry);

        EXPECT_EQ(game.form.State.HP, 57);
        EXPECT_EQ(game.window.Text("Label11"), "57");
        EXPECT_EQ(game.Lines(), std::string(c.line1) + "|ジェニファのＨＰが完全回復した。|");
        EXPECT_EQ(game.form.State.ItemCount, 0);
        EXPECT_FALSE(game.window.IsVisible(c.entry));
        if (!c.shopEntry.empty()) {
            EXPECT_TRUE(game.window.IsVisible(c.shopEntry));
        }
        EXPECT_EQ(game.window.IsVisible("Label27"), herbOnShelf);
        EXPECT_EQ(game.form.State.BattleStep, 2);
        EXPECT_TRUE(game.Shown("Panel13"));
        EXPECT_FALSE(game.Shown("Panel26"));
    }
}

TEST(ItemsTest, TheSuperHerbIsNoLongerHeldOnceUsed) {
    MenuBattle game;
    game.BuySuperHerb();
    EXPECT_EQ(game.form.State.SuperHerbCount, 1);
    game.MeetZombie();
    game.form.Click("Label42");
    game.form.Click("Label61");
    EXPECT_EQ(game.form.State.SuperHerbCount, 0);
}

// The tear can be had once: its find is remembered after it is drunk, and
// no shelf offers it.
TEST(ItemsTest, TheTearOnceDrunkIsGoneForGood) {
    MenuBattle game;
    game.FindTheTear();
    game.MeetZombie();
    game.form.Click("Label42");
    game.form.Click("Label77");
    EXPECT_EQ(game.form.State.TearFound, 1);
    EXPECT_FALSE(game.window.IsVisible("Label77"));
    for (auto shelf : {"Label27", "Label28"}) EXPECT_TRUE(game.window.IsVisible(shelf)) << shelf;
}

TEST(ItemsTest, AfterAnItemTheEnemyTakesItsTurn) {
    MenuBattle game;
    game.BuyHerb();
    game.MeetZombie();
    game.NextDraws({{3, 2}});
    game.form.Click("Label42");
    game.form.Click("Label60");
    game.form.Click("Panel13");
    EXPECT_EQ(game.Lines(), "ゾンビの攻撃|ジェニファは2のダメージを受けた。|");
    EXPECT_EQ(game.form.State.HP, 20);
    EXPECT_TRUE(game.Shown("Panel12"));
    EXPECT_EQ(game.form.State.BattleStep, 100);
}

// ItemCount is the number of entries the item menu shows, through buying,
// finding, using and buying again.
TEST(ItemsTest, TheCountAlwaysMatchesTheEntriesShown) {
    MenuBattle game;
    auto check = [&game](const char* when) {
        EXPECT_EQ(game.form.State.ItemCount, game.ItemsOnOffer()) << when;
    };
    check("at the start");
    game.BuyHerb();
    check("herb bought");
    game.BuySuperHerb();
    check("super herb bought");
    game.FindTheTear();
    check("tear found");
    EXPECT_EQ(game.form.State.ItemCount, 3);

    game.MeetZombie(100);
    for (auto entry : {"Label61", "Label60", "Label77"}) {
        game.form.Click("Label42");
        check("menu open");
        game.form.Click(entry);
        check(entry);
        game.form.Click("Panel13");  // the enemy's turn
        check("enemy's turn");
    }
    EXPECT_EQ(game.form.State.ItemCount, 0);
    game.form.Click("Label42");
    EXPECT_EQ(game.window.Text("Label35"), "ジェニファは道具を持ってない。");

    // Back at the shop, the herbs are on the shelf again; the tear is not.
    game.BuyHerb();
    check("herb bought again");
    EXPECT_EQ(game.form.State.HerbCount, 1);
    EXPECT_TRUE(game.window.IsVisible("Label60"));
    EXPECT_FALSE(game.window.IsVisible("Label27"));
    EXPECT_FALSE(game.window.IsVisible("Label77"));
}

}  // namespace
}  // namespace mistrada
