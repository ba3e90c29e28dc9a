/*
 * Checks the gate on Panel17: the gatekeeper's talk on Button44 and the passage on Button43, both
 * keyed to EggQuest reaching 4. A first passage with the pass gives a level and shows the message
 * panel. A later one, once GatePassed is set, goes straight to the plain on Panel18. Without the
 * pass only the refusal line appears. GateGame just picks the screen and field music; each test
 * sets its own flags.
 */
#include <gtest/gtest.h>

#include "support/StoryFixture.h"

namespace mistrada {
namespace {

using testing::ClockDrawing;
using testing::StoryGame;

struct GateGame : StoryGame {
    GateGame() : StoryGame("Panel17", Cue::FieldMusic) {}
};

TEST(DragonGateTest, WithoutThePassTheGateIsShutAndNothingChanges) {
    // EggQuest 0 to 3 all count as lacking the pass, so each must leave state and sound untouched.
    for (std::int32_t eggQuest = 0; eggQuest <= 3; ++eggQuest) {
        GateGame game;
        game.form.State.EggQuest = eggQuest;
        const GameState before = game.form.State;
        const auto calls = game.sound.calls;
        game.form.Click("Button43");
        EXPECT_EQ(game.form.State, before) << eggQuest;
        EXPECT_EQ(game.sound.calls, calls);
        ASSERT_TRUE(game.Said());
        EXPECT_EQ(game.Said()->speaker, "門番");
        EXPECT_EQ(game.Said()->speech, "「この先は危険です。どうか、お引き取り願います。」");
        for (auto name : {"Panel17", "Image13", "Memo5"}) EXPECT_TRUE(game.Shown(name)) << name;
        EXPECT_FALSE(game.Shown("Panel13"));
    }
}

TEST(DragonGateTest, TheFirstPassageWithThePassGivesALevel) {
    // Expected HP gain for each of the two draws. From MaxHP 10 this gives 14 or 16, and HP 1 is
    // refilled to the same value.
    const std::int32_t gainByDraw[] = {4, 6};
    for (std::int32_t r = 0; r < 2; ++r) {
        GateGame game;
        game.clock.Set(ClockDrawing(2, r, 1000));
        game.form.State.EggQuest = 4;
        game.form.State.HP = 1;
        // The talk comes first so that the passage must also hide the keeper's portrait Image13
        // and Memo5.
        game.form.Click("Button44");
        game.form.Click("Button43");
        const std::int32_t gain = gainByDraw[r];
        EXPECT_EQ(game.form.State.Level, 2);
        EXPECT_EQ(game.form.State.MaxHP, 10 + gain);
        EXPECT_EQ(game.form.State.HP, 10 + gain);
        EXPECT_EQ(game.form.State.EnemyRank, 1);
        EXPECT_EQ(game.form.State.BattleStep, 6);
        EXPECT_EQ(game.form.State.GatePassed, 0);  // recorded by the message panel's click
        EXPECT_EQ(game.Lines(), "ジェニファはＬＶが上がった。||");
        EXPECT_EQ(game.window.Text("Label13"), std::to_string(10 + gain));
        EXPECT_TRUE(game.Shown("Panel13"));
        for (auto name : {"Panel17", "Panel18", "Image13", "Memo5"}) EXPECT_FALSE(game.Shown(name)) << name;
        EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));
    }
}

TEST(DragonGateTest, OncePassedTheGateLeadsStraightOntoThePlain) {
    GateGame game;
    game.form.State.EggQuest = 4;
    game.form.State.GatePassed = 1;
    game.form.Click("Button44");
    // Only EnemyRank is expected to move, to 1. There is no level, no message panel and no sound
    // call.
    GameState expected = game.form.State;
    expected.EnemyRank = 1;
    const auto calls = game.sound.calls;
    game.form.Click("Button43");
    EXPECT_EQ(game.form.State, expected);
    EXPECT_EQ(game.sound.calls, calls);
    EXPECT_TRUE(game.Shown("Panel18"));
    for (auto name : {"Panel17", "Panel13", "Image13", "Memo5"}) EXPECT_FALSE(game.Shown(name)) << name;
}

TEST(DragonGateTest, TheGatekeeperKnowsWhoHoldsThePass) {
    // Covers every EggQuest up to 4 to show that only 4 changes the keeper's line and that no
    // value changes state.
    for (std::int32_t eggQuest = 0; eggQuest <= 4; ++eggQuest) {
        GateGame game;
        game.form.State.EggQuest = eggQuest;
        const GameState before = game.form.State;
        game.form.Click("Button44");
        ASSERT_TRUE(game.Said());
        EXPECT_EQ(game.Said()->speaker, "門番");
        EXPECT_EQ(
            game.Said()->speech,
            eggQuest == 4
                ? "「あなたがジェニファさんですね。この先は危険です。どうかお気を付けて行って下さい。」"
                : "「この先はモンスター多発地域です。迷いの森も広がっています。とてもじゃないけど一般人には通すことはできないね。」")
            << eggQuest;
        EXPECT_EQ(game.form.State, before);
        for (auto name : {"Panel17", "Image13", "Memo5"}) EXPECT_TRUE(game.Shown(name)) << name;
    }
}

}  // namespace
}  // namespace mistrada
