/*
 * Checks the golden spring on Panel15. The hermit's talk on Button35 moves EggQuest from 3 to 4,
 * and the bath on Button34 gives a single level guarded by SpringBathed. A first bath refills HP,
 * raises Level and MaxHP by a drawn gain, writes the labels and two lines, and switches to event
 * music. Later baths print only the bath line. The message panel's click returns to the spring
 * with no cue playing.
 */
#include <gtest/gtest.h>

#include "support/StoryFixture.h"

namespace mistrada {
namespace {

using testing::ClockDrawing;
using testing::StoryGame;

struct SpringGame : StoryGame {
    SpringGame() : StoryGame("Panel15", Cue::FieldMusic) {}
};

// One row per starting EggQuest: the line the hermit should say and the EggQuest the talk should
// leave.
struct HermitCase {
    std::int32_t eggQuest;
    std::string_view speech;
    std::int32_t eggQuestAfter;
};

TEST(GoldenSpringTest, TheHermitSpeaksByTheEggErrand) {
    const HermitCase cases[] = {
        {0, "「ふぉっふぉっふぉ、健康になるから泉につかっていきなさい。ところでタマゴが食べたいのぉー。」",
         0},
        {1, "「ふぉっふぉっふぉ、健康になるから泉につかっていきなさい。ところでタマゴが食べたいのぉー。」",
         1},
        {2, "「ふぉっふぉっふぉ、健康になるから泉につかっていきなさい。ところでタマゴが食べたいのぉー。」",
         2},
        {3,
         "「おぉ！お主の持っとるのはタマゴじゃないか！わざわざ私のために持って来てくれたのか？ありがたいなぁー。ご褒美に登竜門の通行証を上げよう。」",
         4},  // the egg for the gate pass
        {4, "「本当にありがたい。お主には感謝しとるよ。大魔王を倒せるといいな。がんばんなさい。」", 4},
    };
    // Only the row for 3 changes the flag. Rows below 3, and 4 itself, must stay as set.
    for (const HermitCase& c : cases) {
        SpringGame game;
        game.form.State.EggQuest = c.eggQuest;
        GameState expected = game.form.State;
        expected.EggQuest = c.eggQuestAfter;
        game.form.Click("Button35");
        ASSERT_TRUE(game.Said()) << c.eggQuest;
        EXPECT_EQ(game.Said()->speaker, "泉仙人");
        EXPECT_EQ(game.Said()->speech, c.speech) << c.eggQuest;
        EXPECT_EQ(game.form.State, expected) << c.eggQuest;
        EXPECT_TRUE(game.Shown("Image30"));
        EXPECT_TRUE(game.Shown("Memo5"));
        EXPECT_TRUE(game.Shown("Panel15"));
    }
}

// Talking twice from EggQuest 3 shows that the first talk's change to 4 is what selects the thanks
// line.
TEST(GoldenSpringTest, TheThanksComeOnlyAfterThePassIsGiven) {
    SpringGame game;
    game.form.State.EggQuest = 3;
    game.form.Click("Button35");
    EXPECT_EQ(
        game.Said()->speech,
        "「おぉ！お主の持っとるのはタマゴじゃないか！わざわざ私のために持って来てくれたのか？ありがたいなぁー。ご褒美に登竜門の通行証を上げよう。」");
    game.form.Click("Button35");
    EXPECT_EQ(game.Said()->speech,
              "「本当にありがたい。お主には感謝しとるよ。大魔王を倒せるといいな。がんばんなさい。」");
}

TEST(GoldenSpringTest, TheFirstBathGivesALevelWithTheDrawnGain) {
    // Gain for each of the two draws. From MaxHP 10 the bath yields 12 or 14; Roll holds the gain
    // and HP 3 is refilled.
    const std::int32_t gainByDraw[] = {2, 4};
    for (std::int32_t r = 0; r < 2; ++r) {
        SpringGame game;
        game.clock.Set(ClockDrawing(2, r));
        game.form.State.HP = 3;
        game.form.Click("Button35");  // the hermit and the memo go away with the bath
        game.form.Click("Button34");
        const std::int32_t gain = gainByDraw[r];
        EXPECT_EQ(game.form.State.Level, 2);
        EXPECT_EQ(game.form.State.MaxHP, 10 + gain);
        EXPECT_EQ(game.form.State.HP, 10 + gain);
        EXPECT_EQ(game.form.State.Roll, gain);
        EXPECT_EQ(game.form.State.SpringBathed, 1);
        EXPECT_EQ(game.form.State.BattleStep, 4);
        EXPECT_EQ(game.window.Text("Label15"), "2");
        EXPECT_EQ(game.window.Text("Label13"), std::to_string(10 + gain));
        EXPECT_EQ(game.window.Text("Label11"), std::to_string(10 + gain));
        EXPECT_EQ(game.Lines(), "ジェニファは黄金の泉につかった。|ジェニファはＬＶが上がった。|");
        EXPECT_TRUE(game.Shown("Panel13"));
        for (auto name : {"Panel15", "Image30", "Memo5"}) EXPECT_FALSE(game.Shown(name)) << name;
        EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));
    }
}

TEST(GoldenSpringTest, ALaterBathNeitherHealsNorRaisesNorTouchesTheMusic) {
    SpringGame game;
    game.form.State.SpringBathed = 1;
    game.form.State.HP = 3;
    // Only BattleStep is expected to move, to 4, the same step the first bath sets.
    GameState expected = game.form.State;
    expected.BattleStep = 4;
    const auto calls = game.sound.calls;
    game.form.Click("Button34");
    EXPECT_EQ(game.form.State, expected);
    EXPECT_EQ(game.Lines(), "ジェニファは黄金の泉につかった。||");
    EXPECT_EQ(game.sound.calls, calls);
    EXPECT_EQ(game.window.Text("Label11"), "10");  // as the prologue left it: no heal shown either
    EXPECT_TRUE(game.Shown("Panel13"));
    EXPECT_FALSE(game.Shown("Panel15"));
}

// The message panel's click brings the hero back to a silent spring, and
// bathing again there gives nothing more.
TEST(GoldenSpringTest, TheLevelIsGivenOnce) {
    SpringGame game;
    // Draw 1 gives a gain of 4, so MaxHP 14 after the second bath proves that it added nothing.
    game.clock.Set(ClockDrawing(2, 1));
    game.form.Click("Button34");
    game.form.Click("Panel13");
    EXPECT_TRUE(game.Shown("Panel15"));
    EXPECT_FALSE(game.Shown("Panel13"));
    // After the panel click every cue in kCues must be silent, unlike the ruins, where the fanfare
    // keeps playing.
    for (const auto& info : kCues) EXPECT_FALSE(game.Playing(info.cue)) << info.name;
    game.form.Click("Button34");
    game.form.Click("Panel13");
    EXPECT_EQ(game.form.State.Level, 2);
    EXPECT_EQ(game.form.State.MaxHP, 14);
    EXPECT_TRUE(game.Shown("Panel15"));
}

}  // namespace
}  // namespace mistrada
