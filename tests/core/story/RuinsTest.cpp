/*
 * Checks the ruins on Panel16 and the god reached from Panel3, all tied to EggQuest. The
 * fishmonger on Button40 moves it from 0 to 1 and swaps Button2 for Button42, where the god moves
 * 1 to 2. From 2 the egg on Button38 can be taken, setting 3 with a fanfare. In the cases shown,
 * the egg and the wall on Button39 print lines to Panel13 with BattleStep 5, hiding the ruins,
 * Image27 and Memo5.
 */
#include <gtest/gtest.h>

#include "support/StoryFixture.h"

namespace mistrada {
namespace {

using testing::StoryGame;

struct RuinsGame : StoryGame {
    RuinsGame() : StoryGame("Panel16", Cue::FieldMusic) {}
};

// Per starting EggQuest: the expected lines, whether the egg image stays up, the EggQuest
// afterwards, and whether event music replaces field music.
struct EggCase {
    std::int32_t eggQuest;
    std::string_view lines;
    bool eggShown;
    std::int32_t eggQuestAfter;
    bool fanfare;
};

TEST(RuinsTest, TheEggShocksUntilTheGodGivesLeaveAndIsThenGone) {
    // EggQuest 0 and 1 shock, 2 takes the egg and moves to 3, and 3 or more find nothing with the
    // egg image hidden.
    const EggCase cases[] = {
        {0, "ジェニファは目の前にある卵を取ろうとした。|しかし手に電撃がはしってはじかれた。|", true, 0,
         false},
        {1, "ジェニファは目の前にある卵を取ろうとした。|しかし手に電撃がはしってはじかれた。|", true, 1,
         false},
        {2, "ジェニファは目の前にある卵を拾った。|伝説の卵を手に入れた。|", true, 3, true},
        {3, "もう卵はない。||", false, 3, false},
        {4, "もう卵はない。||", false, 4, false},
    };
    for (const EggCase& c : cases) {
        RuinsGame game;
        game.form.Click("Button40");  // the fishmonger and the memo go away
        // EggQuest is set after the fishmonger's click, because at 0 that talk would otherwise
        // raise it to 1.
        game.form.State.EggQuest = c.eggQuest;
        GameState expected = game.form.State;
        expected.EggQuest = c.eggQuestAfter;
        expected.BattleStep = 5;
        game.form.Click("Button38");
        EXPECT_EQ(game.form.State, expected) << c.eggQuest;
        EXPECT_EQ(game.Lines(), c.lines) << c.eggQuest;
        EXPECT_EQ(game.Shown("Image29"), c.eggShown) << c.eggQuest;
        EXPECT_TRUE(game.OnlyPlaying(c.fanfare ? Cue::EventMusic : Cue::FieldMusic)) << c.eggQuest;
        EXPECT_TRUE(game.Shown("Panel13"));
        for (auto name : {"Panel16", "Image27", "Memo5"}) EXPECT_FALSE(game.Shown(name)) << name;
    }
}

// The egg taken, its fanfare plays on back in the ruins until the hero leaves.
TEST(RuinsTest, BackInTheRuinsTheEggIsPutAwayAndTheFanfarePlaysOn) {
    RuinsGame game;
    // Starts at 2 so the take succeeds, and the second try must then get the empty line.
    game.form.State.EggQuest = 2;
    game.form.Click("Button38");
    game.form.Click("Panel13");
    EXPECT_TRUE(game.Shown("Panel16"));
    EXPECT_FALSE(game.Shown("Image29"));
    EXPECT_FALSE(game.Shown("Panel13"));
    EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));
    game.form.Click("Button38");
    EXPECT_EQ(game.Lines(), "もう卵はない。||");
}

TEST(RuinsTest, TheWallWarnsAndChangesNothing) {
    RuinsGame game;
    game.form.Click("Button40");
    const GameState before = game.form.State;
    const auto calls = game.sound.calls;
    game.form.Click("Button39");
    // Only BattleStep may change, to 5, matching the egg's message step.
    GameState expected = before;
    expected.BattleStep = 5;
    EXPECT_EQ(game.form.State, expected);
    EXPECT_EQ(game.Lines(), "ここにある卵を触らないで下さい！！||");
    EXPECT_EQ(game.sound.calls, calls);
    for (auto name : {"Panel16", "Image27", "Image29", "Memo5"}) EXPECT_FALSE(game.Shown(name)) << name;
    EXPECT_TRUE(game.Shown("Panel13"));
}

TEST(RuinsTest, TheFishmongerWelcomesOnceAndSendsTheGodToTheTavern) {
    const std::string_view welcome =
        "「ようこそ、伝説の遺跡へ。今日は遺跡の神が風邪でお休みで代わりに私が遺跡の見張りをしています。」";
    const std::string_view history =
        "「この遺跡は3000年も前からあるそうです。私は代理人なので詳しい事は分からないんですけどね。」";
    // Only EggQuest 0 draws the welcome and rises to 1. Image29 is shown first to prove that the
    // talk hides it.
    for (std::int32_t eggQuest = 0; eggQuest <= 4; ++eggQuest) {
        RuinsGame game;
        game.form.State.EggQuest = eggQuest;
        game.window.ShowControl("Image29");
        game.form.Click("Button40");
        ASSERT_TRUE(game.Said());
        EXPECT_EQ(game.Said()->speaker, "悲劇の魚屋");
        EXPECT_EQ(game.Said()->speech, eggQuest == 0 ? welcome : history) << eggQuest;
        EXPECT_EQ(game.form.State.EggQuest, eggQuest == 0 ? 1 : eggQuest);
        EXPECT_TRUE(game.Shown("Image27"));
        EXPECT_TRUE(game.Shown("Memo5"));
        EXPECT_FALSE(game.Shown("Image29"));
        // Whatever he says, the swordsman's seat in the tavern is the god's now.
        EXPECT_FALSE(game.window.IsVisible("Button2")) << eggQuest;
        EXPECT_TRUE(game.window.IsVisible("Button42")) << eggQuest;
    }
}

TEST(RuinsTest, TheGodOfTheRuinsAsksForHelpOnce) {
    struct GodCase {
        std::int32_t eggQuest;
        std::string_view speech;
        std::int32_t eggQuestAfter;
    };
    // The god's first line needs EggQuest 1 and leaves it at 2. From 2 up he repeats his request
    // and leaves the flag unchanged.
    const GodCase cases[] = {
        {1,
         "「はじめまして。私が遺跡の神ことホルミンです。私は3000年もの間、このドラゴン大陸の歴史を見てきました。しかし、今が最悪の時期です。どうか大魔王を退治して下さい。」",
         2},
        {2, "「もう一度、平和なドラゴン大陸を取り戻して下さい。頼みましたよ。」", 2},
        {3, "「もう一度、平和なドラゴン大陸を取り戻して下さい。頼みましたよ。」", 3},
        {4, "「もう一度、平和なドラゴン大陸を取り戻して下さい。頼みましたよ。」", 4},
    };
    for (const GodCase& c : cases) {
        StoryGame game("Panel3", Cue::TownMusic);
        // Sets up the buttons as the fishmonger's talk leaves them: Button2 hidden and Button42
        // shown.
        game.window.HideControl("Button2");
        game.window.ShowControl("Button42");
        for (auto other : {"Image3", "Image4", "Image6"}) game.window.ShowControl(other);
        game.form.State.EggQuest = c.eggQuest;
        game.form.Click("Button42");
        // The god speaks into Memo1 rather than the Memo5 used on the other screens.
        ASSERT_TRUE(game.Said("Memo1"));
        EXPECT_EQ(game.Said("Memo1")->speaker, "遺跡の神");
        EXPECT_EQ(game.Said("Memo1")->speech, c.speech) << c.eggQuest;
        EXPECT_EQ(game.form.State.EggQuest, c.eggQuestAfter);
        EXPECT_TRUE(game.Shown("Memo1"));
        EXPECT_TRUE(game.Shown("Image28"));
        for (auto name : {"Image3", "Image4", "Image6"}) EXPECT_FALSE(game.Shown(name)) << name;
        EXPECT_FALSE(game.Shown("Memo5"));
    }
}

}  // namespace
}  // namespace mistrada
