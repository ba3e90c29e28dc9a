#include <gtest/gtest.h>

#include "support/StoryFixture.h"

namespace mistrada {
namespace {

using testing::ClockDrawing;
using testing::StoryGame;

// Walks that cross the story's places: what a level-up gives happens once,
// the enemies' rank follows the hero, and the kingdom's colours run only
// inside it.

// Pass, click on to the plain, back to the gate, pass again: one level in
// all, and the enemies' rank follows the side of the gate.
TEST(StoryJourneyTest, TheGatesLevelIsGivenOnceAndTheRankFollowsTheGate) {
    StoryGame game("Panel17", Cue::FieldMusic);
    game.form.State.EggQuest = 4;
    game.form.Click("Button43");
    EXPECT_EQ(game.form.State.EnemyRank, 1);
    game.form.Click("Panel13");
    EXPECT_EQ(game.form.State.GatePassed, 1);
    EXPECT_TRUE(game.Shown("Panel18"));
    EXPECT_TRUE(game.OnlyPlaying(Cue::FieldMusic));
    const GameState passed = game.form.State;
    game.form.Click("Button48");
    EXPECT_EQ(game.form.State.EnemyRank, 0);
    EXPECT_TRUE(game.Shown("Panel17"));
    game.form.Click("Button43");
    EXPECT_EQ(game.form.State, passed);
    EXPECT_TRUE(game.Shown("Panel18"));
}

// Beaten, the sentry is worth a level, and one click later the kingdom
// takes the hero in with its music and colours; from then on its entrance
// leads straight in.
TEST(StoryJourneyTest, BeatingTheSentryOpensTheKingdom) {
    StoryGame game("Panel18", Cue::FieldMusic);
    game.form.State.EnemyRank = 1;
    game.form.Click("Button36");
    game.form.Click("Button66");
    game.form.State.EnemyHP = 1;
    game.clock.Set(ClockDrawing(3, 2));  // the copper sword's best blow fells him
    game.form.Click("Label34");
    game.form.Click("Panel13");  // the victory
    game.form.Click("Panel13");  // the level
    EXPECT_EQ(game.form.State.KingdomStage, 1);
    EXPECT_EQ(game.form.State.Level, 2);
    EXPECT_EQ(game.form.State.BattleStep, 7);
    game.form.Click("Panel13");  // into the kingdom
    EXPECT_TRUE(game.Shown("Panel24"));
    EXPECT_TRUE(game.OnlyPlaying(Cue::TownMusic));
    EXPECT_TRUE(game.window.TimerEnabled("Timer1"));
    game.form.Click("Button67");
    EXPECT_TRUE(game.Shown("Panel18"));
    game.form.Click("Button36");
    EXPECT_TRUE(game.Shown("Panel24"));
    EXPECT_FALSE(game.Shown("Panel23"));
    EXPECT_EQ(game.form.State.Level, 2);
}

// A new visit goes on from the colour after the last one shown; outside,
// the window stays black.
TEST(StoryJourneyTest, TheColourCycleRunsOnlyInsideTheKingdom) {
    StoryGame game("Panel18", Cue::FieldMusic);
    game.form.State.KingdomStage = 1;
    game.form.Click("Button36");
    game.form.Tick("Timer1");
    EXPECT_EQ(game.window.WindowColour(), colours::Red);
    game.form.Tick("Timer1");
    EXPECT_EQ(game.window.WindowColour(), colours::Blue);
    game.form.Click("Button67");  // leave the kingdom
    EXPECT_FALSE(game.window.TimerEnabled("Timer1"));
    EXPECT_EQ(game.window.WindowColour(), colours::Black);
    game.form.Tick("Timer1");  // a stopped timer does not tick
    EXPECT_EQ(game.window.WindowColour(), colours::Black);
    game.form.Click("Button36");
    EXPECT_EQ(game.window.WindowColour(), colours::Black);
    game.form.Tick("Timer1");
    EXPECT_EQ(game.window.WindowColour(), colours::Grey);
}

// Open, click into the realm, come back, go through again: one level in
// all; each passage stops the colours and sets the realm's rank, each
// return restores the kingdom's.
TEST(StoryJourneyTest, TheDoorsLevelIsGivenOnceAndLaterPassagesLeadStraightThrough) {
    StoryGame game("Panel29", Cue::TownMusic);
    game.form.State.KingdomStage = 2;
    game.form.State.KeyQuest = 2;
    game.form.State.EnemyRank = 1;
    game.window.SetTimerEnabled("Timer1", true);
    game.form.Click("Button80");
    game.form.Click("Panel13");
    EXPECT_EQ(game.form.State.DemonRealmOpen, 1);
    EXPECT_EQ(game.form.State.Level, 2);
    EXPECT_TRUE(game.Shown("Panel31"));
    EXPECT_TRUE(game.OnlyPlaying(Cue::FieldMusic));
    game.form.Click("Button87");  // back to the castle of light
    EXPECT_EQ(game.form.State.EnemyRank, 1);
    EXPECT_TRUE(game.window.TimerEnabled("Timer1"));
    game.form.Tick("Timer1");
    const GameState before = game.form.State;
    game.form.Click("Button80");
    GameState expected = before;
    expected.EnemyRank = 2;
    EXPECT_EQ(game.form.State, expected);
    EXPECT_TRUE(game.Shown("Panel31"));
    EXPECT_FALSE(game.Shown("Panel13"));
    EXPECT_FALSE(game.window.TimerEnabled("Timer1"));
    EXPECT_EQ(game.window.WindowColour(), colours::Black);
    EXPECT_TRUE(game.OnlyPlaying(Cue::FieldMusic));
}

}  // namespace
}  // namespace mistrada
