/*
 * Checks the plain on Panel18, where the mysterious man talks and the sentry on Button36 guards
 * the kingdom. Until KingdomStage is set, the sentry's Panel23 offers Button65 to go back and
 * Button66 to stay, which starts a battle with fixed enemy values. With KingdomStage 1 or 2 the
 * entrance leads into Panel24 with town music and Timer1 running. PlainGame sets EnemyRank 1 for
 * every test.
 */
#include <gtest/gtest.h>

#include "support/StoryFixture.h"

namespace mistrada {
namespace {

using testing::ClockDrawing;
using testing::StoryGame;

struct PlainGame : StoryGame {
    PlainGame() : StoryGame("Panel18", Cue::FieldMusic) { form.State.EnemyRank = 1; }
};

TEST(DragonPlainTest, TheMysteriousManSaysTheSameEveryTime) {
    PlainGame game;
    const GameState before = game.form.State;
    // State is compared only after both talks, so a repeated talk is shown to change nothing
    // either.
    for (int talk = 0; talk < 2; ++talk) {
        game.form.Click("Button47");
        ASSERT_TRUE(game.Said());
        EXPECT_EQ(game.Said()->speaker, "謎の男");
        EXPECT_EQ(
            game.Said()->speech,
            "「やあ、また会ったね。この先は迷いの森も広がってるしモンスターも強いので気を付けた方がいいよ。装備をよくしてからの方がいいね。」");
        EXPECT_TRUE(game.Shown("Image16"));
        EXPECT_TRUE(game.Shown("Memo5"));
    }
    EXPECT_EQ(game.form.State, before);
}

TEST(DragonPlainTest, TheSentryBarsTheKingdomWithAQuestion) {
    PlainGame game;
    // Talking first puts Image16 on screen, so the sentry's screen can be seen to hide it.
    game.form.Click("Button47");
    const GameState before = game.form.State;
    const auto calls = game.sound.calls;
    game.form.Click("Button36");
    EXPECT_EQ(game.form.State, before);
    EXPECT_EQ(game.sound.calls, calls);
    ASSERT_TRUE(game.Said());
    EXPECT_EQ(game.Said()->speaker, "番兵");
    EXPECT_EQ(
        game.Said()->speech,
        "「なんだ、お前は！ここは神聖な幻の王国だ。関係ない奴は来るな。早く帰らないと痛い目に会うぞ！！」");
    for (auto name : {"Panel23", "Button65", "Button66", "Image13", "Memo5"})
        EXPECT_TRUE(game.Shown(name)) << name;
    for (auto name : {"Panel18", "Image16", "Panel24"}) EXPECT_FALSE(game.Shown(name)) << name;
}

TEST(DragonPlainTest, GoingBackChangesNothingAndTheSentryAsksAgain) {
    PlainGame game;
    const GameState before = game.form.State;
    game.form.Click("Button36");
    game.form.Click("Button65");
    EXPECT_EQ(game.form.State, before);
    EXPECT_TRUE(game.Shown("Panel18"));
    for (auto name : {"Panel23", "Image13", "Memo5"}) EXPECT_FALSE(game.Shown(name)) << name;
    // Asking again proves that going back left no flag that would skip the sentry's question.
    game.form.Click("Button36");
    EXPECT_TRUE(game.Shown("Panel23"));
}

TEST(DragonPlainTest, StayingStartsTheSentrysBattle) {
    PlainGame game;
    game.form.Click("Button36");
    game.form.Click("Button66");
    // The battle setup the stay choice is expected to write: the after-battle code, the enemy's HP
    // and name, and BattleStep 100.
    EXPECT_EQ(game.form.State.AfterBattle, 7);
    EXPECT_EQ(game.form.State.EnemyHP, 20);
    EXPECT_EQ(game.form.State.EnemyName, "番兵");
    EXPECT_EQ(game.form.State.BattleStep, 100);
    EXPECT_EQ(game.Lines(), "突然、番兵が襲いかかってきた！！||");
    for (auto name : {"Image38", "Panel12", "Panel13"}) EXPECT_TRUE(game.Shown(name)) << name;
    for (auto name : {"Panel23", "Image13", "Memo5", "Panel18"}) EXPECT_FALSE(game.Shown(name)) << name;
    EXPECT_TRUE(game.OnlyPlaying(Cue::BattleMusic));
}

// The sentry strikes at the rank beyond the gate: a "dynamite" blow of 1 to 3.
TEST(DragonPlainTest, TheSentryFightsAtTheRankBeyondTheGate) {
    // Defending hands the turn to the sentry. The clock is set only after that, just before the
    // Panel13 click plays his turn, so draw d lands on his blow and gives Damage d+1.
    for (std::int32_t d = 0; d < 3; ++d) {
        PlainGame game;
        game.form.Click("Button36");
        game.form.Click("Button66");
        game.form.Click("Label43");  // defend: the sentry's turn comes
        game.clock.Set(ClockDrawing(3, d));
        game.form.Click("Panel13");
        EXPECT_EQ(game.window.Text("Label35"), "番兵" + std::string("のダイナマイト攻撃"));
        EXPECT_EQ(game.form.State.Damage, d + 1);
    }
}

TEST(DragonPlainTest, OnceTheSentryIsBeatenTheEntranceLeadsIn) {
    // Both stage values count as the sentry beaten. The prior talk shows Image16, so the entrance
    // must be seen to hide it.
    for (std::int32_t stage = 1; stage <= 2; ++stage) {
        PlainGame game;
        game.form.State.KingdomStage = stage;
        game.form.Click("Button47");
        const GameState before = game.form.State;
        game.form.Click("Button36");
        EXPECT_EQ(game.form.State, before);
        EXPECT_TRUE(game.Shown("Panel24"));
        for (auto name : {"Panel18", "Panel23", "Image16", "Image13", "Memo5"}) {
            EXPECT_FALSE(game.Shown(name)) << name;
        }
        EXPECT_TRUE(game.OnlyPlaying(Cue::TownMusic));
        EXPECT_TRUE(game.window.TimerEnabled("Timer1"));
        EXPECT_EQ(game.window.WindowColour(), colours::Black);  // until the first tick
    }
}

}  // namespace
}  // namespace mistrada
