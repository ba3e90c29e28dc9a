/*
 * Plays the demon castle's run of three fights through a Castle fixture that starts from a game at
 * the tavern. The fixture puts the hero on the demon realm's Panel33 with rank 2 and 500 HP;
 * Button95 leads into the castle on Panel34 and Button99 back out. Win zeroes the foe's HP and
 * clicks through the defence and the messages, WinFight adds the click back to the castle, and
 * ReachFight chains them to stand before a given fight. The tests check the rank and music kept on
 * the way in and out, each foe's opening state, the level gained after the first two fights, the
 * progress kept between visits, the credits after the king, and death without credits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace mistrada {
namespace {

// The hero on the demon realm's third panel, strong enough not to die by
// chance, with the field music of the realm playing.
struct Castle : testing::Game {
    Castle() {
        PlayToTavern();
        window.HideControl("Panel3");
        window.ShowControl("Panel33");
        music.SwitchMusic(Cue::TownMusic, Cue::FieldMusic);
        form.State.DemonRealmOpen = 1;
        form.State.EnemyRank = 2;
        form.State.MaxHP = form.State.HP = 500;
    }

    // The foe is made to fall to the hero's next command: the defence hands
    // the turn to the engine, which finds the foe beaten.
    void Win() {
        form.State.EnemyHP = 0;
        form.Click("Label43");
        form.Click("Panel13");  // the victory and its money
        form.Click("Panel13");  // a level-up, or the ending
    }

    // Fights and wins the fight behind `button`, back in the castle after
    // the level-up message.
    void WinFight(std::string_view button) {
        form.Click(button);
        Win();
        // This Panel13 click dismisses the level-up message, which returns to the castle panel at
        // step 100.
        form.Click("Panel13");
    }

    // Into the castle and through the fights that come before `fight`.
    void ReachFight(int fight) {
        // The loop wins kForward[0] through kForward[fight - 1], so ReachFight(0) only enters the
        // castle.
        form.Click("Button95");
        for (int i = 0; i < fight; ++i) WinFight(kForward[i]);
    }

    // These are the forward buttons in the order the fights are met; each one is shown once the
    // fight before it has begun.
    static constexpr std::string_view kForward[] = {"Button100", "Button101", "Button102"};
};

TEST(DemonCastleTest, TheWayInKeepsTheRankAndTheMusic) {
    for (int rank : {1, 2, 3}) {
        Castle game;
        game.form.State.EnemyRank = rank;
        // The sound calls are recorded first, so the test can show that entering the castle makes
        // no new ones.
        const auto calls = game.sound.calls;
        game.form.Click("Button95");
        EXPECT_FALSE(game.Shown("Panel33"));
        EXPECT_TRUE(game.Shown("Panel34"));
        EXPECT_EQ(game.form.State.EnemyRank, rank);
        EXPECT_EQ(game.sound.calls, calls);
        EXPECT_TRUE(game.Playing(Cue::FieldMusic));
        // At first only the first fight is offered, and the way out.
        EXPECT_TRUE(game.Shown("Button100"));
        EXPECT_FALSE(game.Shown("Button101"));
        EXPECT_FALSE(game.Shown("Button102"));
        EXPECT_TRUE(game.Shown("Button99"));
    }
}

TEST(DemonCastleTest, TheWayOutRestoresTheDemonRealmsRank) {
    for (int rank : {1, 3, 4}) {
        Castle game;
        game.form.Click("Button95");
        // Whatever rank the castle's fights left behind, leaving sets it back to the realm's 2.
        game.form.State.EnemyRank = rank;
        game.form.Click("Button99");
        EXPECT_FALSE(game.Shown("Panel34"));
        EXPECT_TRUE(game.Shown("Panel33"));
        EXPECT_EQ(game.form.State.EnemyRank, 2);
        EXPECT_TRUE(game.Playing(Cue::FieldMusic));
    }
}

// Describes one castle fight as its forward button starts it: the foe, its picture, the
// after-battle code and rank it sets, its opening line, and the one forward button still visible.
struct Fight {
    std::string_view name;
    std::int32_t hp;
    std::string_view picture;
    std::int32_t afterBattle;
    std::int32_t rank;
    std::string_view line1;
    std::string_view buttonLeft;  // the castle's forward button once this fight has begun
};

// The first two fights share after-battle code 11 and rank 3; only the king has 12 and 4, and his
// own button stays visible during his fight.
const Fight kFights[] = {
    {"大魔王の手下", 100, "Image47", 11, 3, "大魔王の手下LV30が現れた！！", "Button101"},
    {"謎の男", 150, "Image50", 11, 3, "謎の男が現れた！！", "Button102"},
    {"大魔王", 300, "Image48", 12, 4, "大魔王が現れた！！", "Button102"},
};

TEST(DemonCastleTest, EachFightBeginsWithItsFoeAndMovesTheProgressOn) {
    for (int i = 0; i < 3; ++i) {
        const Fight& fight = kFights[i];
        Castle game;
        game.ReachFight(i);
        // ReachFight(i) has won the i fights before this one, so kForward[i] must be the button on
        // offer.
        ASSERT_TRUE(game.Shown(Castle::kForward[i])) << fight.name;
        game.form.Click(Castle::kForward[i]);

        const GameState& s = game.form.State;
        EXPECT_EQ(s.EnemyName, fight.name);
        EXPECT_EQ(s.EnemyHP, fight.hp) << fight.name;
        EXPECT_EQ(s.AfterBattle, fight.afterBattle) << fight.name;
        EXPECT_EQ(s.EnemyRank, fight.rank) << fight.name;
        EXPECT_EQ(s.BattleStep, 100) << fight.name;  // waiting for a command
        EXPECT_EQ(game.window.Text("Label35"), fight.line1);
        EXPECT_EQ(game.window.Text("Label36"), "");
        EXPECT_EQ(game.window.Text("Label37"), "");
        for (auto shown : {fight.picture, std::string_view("Panel12"), std::string_view("Panel13")}) {
            EXPECT_TRUE(game.Shown(shown)) << fight.name << " " << shown;
        }
        EXPECT_FALSE(game.Shown("Panel34")) << fight.name;
        EXPECT_TRUE(game.Playing(Cue::BattleMusic)) << fight.name;
        EXPECT_FALSE(game.Playing(Cue::FieldMusic)) << fight.name;
        // Only buttonLeft is visible. Starting fight 0 reveals Button101, fight 1 reveals
        // Button102, and the king's fight leaves Button102 as it was.
        for (auto button : Castle::kForward) {
            EXPECT_EQ(game.window.IsVisible(button), button == fight.buttonLeft) << fight.name << " " << button;
        }
    }
}

TEST(DemonCastleTest, AFoeBeatenOnTheWayGivesALevelThenTheCastleAgain) {
    for (int i = 0; i < 2; ++i) {
        Castle game;
        game.ReachFight(i);
        game.form.Click(Castle::kForward[i]);
        // Level and MaxHP are read before the win, so the gain is checked relative to them.
        const std::int32_t level = game.form.State.Level;
        const std::int32_t maxHP = game.form.State.MaxHP;
        game.clock.Set(0);  // seed 0 steps to 1, and 1 × 2 >> 32 draws 0: a gain of 3 × 5
        game.Win();
        // Step 13 holds the level-up message until the next click.
        EXPECT_EQ(game.form.State.BattleStep, 13);
        EXPECT_TRUE(game.Shown("Panel13"));
        EXPECT_EQ(game.window.Text("Label35"), "ジェニファはＬＶが上がった。");
        EXPECT_EQ(game.form.State.Level, level + 1);
        EXPECT_EQ(game.form.State.MaxHP, maxHP + 15);
        EXPECT_TRUE(game.Playing(Cue::EventMusic));

        // Dismissing the message returns to step 100 with the castle shown and the next fight's
        // button offered. The field music replaces the event music.
        game.form.Click("Panel13");
        EXPECT_EQ(game.form.State.BattleStep, 100);
        EXPECT_FALSE(game.Shown("Panel13"));
        EXPECT_TRUE(game.Shown("Panel34"));
        EXPECT_TRUE(game.Shown(kFights[i].buttonLeft));
        EXPECT_TRUE(game.Playing(Cue::FieldMusic));
        EXPECT_FALSE(game.Playing(Cue::EventMusic));
    }
}

TEST(DemonCastleTest, TheProgressSurvivesLeavingAndComingBack) {
    Castle game;
    game.ReachFight(1);
    game.form.Click("Button99");
    // Leaving resets the rank to 2 and entering keeps it, so the second fight must set rank 3
    // itself when it begins.
    EXPECT_EQ(game.form.State.EnemyRank, 2);
    game.form.Click("Button95");
    EXPECT_EQ(game.form.State.EnemyRank, 2);
    EXPECT_FALSE(game.Shown("Button100"));
    EXPECT_TRUE(game.Shown("Button101"));
    EXPECT_EQ(game.window.Text("Button101"), "前に進む");
    // The next fight's button stands where the first one stood.
    EXPECT_EQ(game.window.Left("Button101"), game.window.Left("Button100"));
    EXPECT_EQ(game.window.Design("Button101").top, game.window.Design("Button100").top);

    game.form.Click("Button101");
    EXPECT_EQ(game.form.State.EnemyName, "謎の男");
    EXPECT_EQ(game.form.State.EnemyRank, 3);

    // A fight begun moves the progress on even before it is won.
    Castle later;
    // Here the second fight has been begun and won, and re-entering offers the king's button with
    // its own caption.
    later.ReachFight(2);
    later.form.Click("Button99");
    later.form.Click("Button95");
    EXPECT_TRUE(later.Shown("Button102"));
    EXPECT_EQ(later.window.Text("Button102"), "大魔王と戦う");
}

TEST(DemonCastleTest, TheDemonKingsFallStartsTheCreditsThatCloseTheWindow) {
    Castle game;
    game.ReachFight(2);
    game.form.Click("Button102");
    // After the king, Win's second Panel13 click ends on the credits instead of a level-up.
    // BattleStep 100 here comes with CreditsTick 0 and Timer2 running.
    game.Win();
    const GameState& s = game.form.State;
    EXPECT_EQ(s.BattleStep, 100);
    EXPECT_EQ(s.CreditsTick, 0);
    EXPECT_TRUE(game.window.TimerEnabled("Timer2"));
    for (auto name : {"Label75", "Panel35", "Panel36", "Image51"}) EXPECT_TRUE(game.Shown(name)) << name;
    for (auto name : {"Panel2", "Panel13", "Panel12", "Panel34", "Image48"}) EXPECT_FALSE(game.Shown(name)) << name;
    EXPECT_EQ(game.window.Text("Label75"), "");
    EXPECT_EQ(game.window.Left("Image51"), 0);
    EXPECT_TRUE(game.Playing(Cue::EndingMusic));
    for (auto cue : {Cue::FieldMusic, Cue::BattleMusic, Cue::EventMusic}) EXPECT_FALSE(game.Playing(cue));

    // Each Timer2 tick is one credits step. After 120 ticks the END line is up and the window is
    // still open; the 121st tick closes it and stops the ending music.
    for (int tick = 1; tick <= 120; ++tick) game.form.Tick("Timer2");
    EXPECT_FALSE(game.window.Closed());
    EXPECT_EQ(game.window.Text("Label75"), "                 END");
    game.form.Tick("Timer2");
    EXPECT_TRUE(game.window.Closed());
    EXPECT_FALSE(game.Playing(Cue::EndingMusic));
}

TEST(DemonCastleTest, DeathInAnyFightEndsTheRunWithoutCredits) {
    for (int i = 0; i < 3; ++i) {
        Castle game;
        game.ReachFight(i);
        game.form.Click(Castle::kForward[i]);
        // The weakest blow of ranks 3 and 4 takes 3 hit points.
        game.form.State.HP = 1;
        game.form.Click("Label43");
        // The enemy's blow takes HP from 1 to zero or below, and the third message line reports
        // the death.
        game.form.Click("Panel13");
        EXPECT_EQ(game.window.Text("Label37"), "ジェニファは死んだ。") << kFights[i].name;
        // Clicking on shows the game-over screen, and the extra Form1 clicks check that the
        // background never starts the credits from it.
        game.form.Click("Panel13");
        EXPECT_TRUE(game.Shown("Label40")) << kFights[i].name;
        EXPECT_TRUE(game.Playing(Cue::GameOverMusic));
        for (int click = 0; click < 3; ++click) game.form.Click("Form1");
        EXPECT_FALSE(game.window.TimerEnabled("Timer2")) << kFights[i].name;
        for (auto name : {"Label75", "Panel35", "Panel36", "Image51", "Panel34"}) {
            EXPECT_FALSE(game.Shown(name)) << kFights[i].name << " " << name;
        }
        EXPECT_FALSE(game.Playing(Cue::EndingMusic));
        EXPECT_EQ(game.form.State.CreditsTick, 0);
    }
}

}  // namespace
}  // namespace mistrada
