/*
 * Checks the castle-of-light screen. The king's answer on Button78 depends on KeyQuest, and the
 * door on Button80 either refuses or opens the way with a one-time level-up. CastleGame puts a
 * StoryGame on Panel29 with town music and story flags set past the kingdom, then runs Timer1 for
 * one tick. Each test snapshots state, sound calls, shown controls and window colour around
 * form.Click to prove what a click changes and what it leaves alone.
 */
#include <gtest/gtest.h>

#include "support/StoryFixture.h"

namespace mistrada {
namespace {

using testing::ClockDrawing;
using testing::StoryGame;

// In the castle of light, with the kingdom's colours running.
struct CastleGame : StoryGame {
    // Enables Timer1 and ticks it once, so a running colour cycle is in place before any click and
    // the refusal test has a colour to compare against.
    CastleGame() : StoryGame("Panel29", Cue::TownMusic) {
        form.State.KingdomStage = 2;
        form.State.WizardQuest = 3;
        form.State.PrincessQuest = 2;
        form.State.EnemyRank = 1;
        window.SetTimerEnabled("Timer1", true);
        form.Tick("Timer1");
    }
};

TEST(CastleOfLightTest, TheKingOfLightKnowsTheKeyWhenHeSeesIt) {
    const std::string_view welcome =
        "「よくいらっしゃいました。ここ幻の王国はドラゴン大陸に古くからある伝統な王国です。」";
    const std::string_view theKey =
        "「おぉ、それはまさしく扉のカギ！！これで光の扉を開けることができるじゃろう。」";
    // Only KeyQuest 2 draws the key line; 0 and 1 both get the welcome. In every case the talk
    // leaves state untouched.
    for (std::int32_t keyQuest = 0; keyQuest <= 2; ++keyQuest) {
        CastleGame game;
        game.form.State.KeyQuest = keyQuest;
        const GameState before = game.form.State;
        game.form.Click("Button78");
        ASSERT_TRUE(game.Said());
        EXPECT_EQ(game.Said()->speaker, "光の王");
        EXPECT_EQ(game.Said()->speech, keyQuest == 2 ? theKey : welcome) << keyQuest;
        EXPECT_EQ(game.form.State, before);
        EXPECT_TRUE(game.Shown("Image14"));
        EXPECT_TRUE(game.Shown("Memo5"));
    }
}

TEST(CastleOfLightTest, WithoutTheKeyTheDoorStaysShut) {
    for (std::int32_t keyQuest = 0; keyQuest <= 1; ++keyQuest) {
        CastleGame game;
        game.form.State.KeyQuest = keyQuest;
        const GameState before = game.form.State;
        // Sound calls and colour are snapshotted so the test can show that a refusal plays nothing
        // and leaves the colour where the tick put it.
        const auto calls = game.sound.calls;
        const Colour colour = game.window.WindowColour();
        game.form.Click("Button80");
        EXPECT_EQ(game.form.State, before);
        EXPECT_EQ(game.sound.calls, calls);
        ASSERT_TRUE(game.Said());
        EXPECT_EQ(game.Said()->speaker, "光の王");
        EXPECT_EQ(
            game.Said()->speech,
            "「その扉の向こうには大魔王の住む魔界へと続く道があります。しかし扉のカギが無くなってしまいその扉を開けることはできません。」");
        for (auto name : {"Panel29", "Image14", "Memo5"}) EXPECT_TRUE(game.Shown(name)) << name;
        EXPECT_TRUE(game.window.TimerEnabled("Timer1"));
        EXPECT_EQ(game.window.WindowColour(), colour);
    }
}

TEST(CastleOfLightTest, TheFirstOpeningGivesALevelAndLeavesTheKingdomsColours) {
    // r runs over the three draws. From MaxHP 40 the expected Roll is r+6, so MaxHP becomes 46, 47
    // or 48, and HP is refilled from 12 to match.
    for (std::int32_t r = 0; r < 3; ++r) {
        CastleGame game;
        game.clock.Set(ClockDrawing(3, r, 50'000'000));
        game.form.State.KeyQuest = 2;
        game.form.State.Level = 8;
        game.form.State.MaxHP = 40;
        game.form.State.HP = 12;
        // The king is spoken to first. The door must then hide his portrait and memo along with
        // Panel29 and Panel31, stop Timer1, black the window and switch to event music.
        game.form.Click("Button78");
        game.form.Click("Button80");
        EXPECT_EQ(game.form.State.Level, 9);
        EXPECT_EQ(game.form.State.Roll, r + 6);
        EXPECT_EQ(game.form.State.MaxHP, 46 + r);
        EXPECT_EQ(game.form.State.HP, 46 + r);
        // EnemyRank is expected to rise from the castle's 1 to 2, and BattleStep 12 marks this
        // level message.
        EXPECT_EQ(game.form.State.EnemyRank, 2);
        EXPECT_EQ(game.form.State.BattleStep, 12);
        EXPECT_EQ(game.form.State.DemonRealmOpen, 0);  // the message panel's click opens the realm
        EXPECT_EQ(game.window.Text("Label15"), "9");
        EXPECT_EQ(game.window.Text("Label11"), std::to_string(46 + r));
        EXPECT_EQ(game.Lines(), "ジェニファはＬＶが上がった。||");
        EXPECT_FALSE(game.window.TimerEnabled("Timer1"));
        EXPECT_EQ(game.window.WindowColour(), colours::Black);
        EXPECT_TRUE(game.Shown("Panel13"));
        for (auto name : {"Panel29", "Panel31", "Image14", "Memo5"}) EXPECT_FALSE(game.Shown(name)) << name;
        EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));
    }
}

}  // namespace
}  // namespace mistrada
