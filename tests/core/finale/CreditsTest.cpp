#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

// The credits as the demon king's defeat leaves them: the four credit
// controls shown, the status panel gone, Timer2 running, no tick yet.
struct Credits : Game {
    Credits() {
        PlayToTavern();
        form.State.BattleStep = 100;
        window.HideControl("Panel3");
        window.HideControl("Panel2");
        for (auto name : {"Label75", "Panel35", "Panel36", "Image51"}) window.ShowControl(name);
        window.SetTimerEnabled("Timer2", true);
    }

    // Line and picture after each tick; index 0 is before the first tick.
    void RunTo(int lastTick) {
        lines.assign(1, window.Text("Label75"));
        lefts.assign(1, window.Left("Image51"));
        for (int tick = 1; tick <= lastTick; ++tick) {
            form.Tick("Timer2");
            lines.push_back(window.Text("Label75"));
            lefts.push_back(window.Left("Image51"));
        }
    }

    std::vector<std::string> lines;
    std::vector<int> lefts;
};

// Each line with its half-width blanks, written out as the screen shows it.
struct Shown {
    int firstTick;
    int lastTick;
    std::string text;
};

const Shown kShown[] = {
    {2, 9, "        　あの戦いから300年"},
    {11, 19, "再び大魔王はジェニファによって封印された"},
    {21, 24, "           　  ＣＡＳＴ"},
    {26, 29, "           ストーリー構成"},
    {31, 34, "                KUVO "},
    {36, 39, "         キャラクターデザイン"},
    {41, 44, "                KUVO "},
    {46, 49, "              プログラム"},
    {51, 54, "                KUVO "},
    {56, 59, "               サウンド"},
    {61, 64, "               ヌッピくん  "},
    {66, 69, "         エンディングテーマ"},
    {71, 74, "  「ガルメリオ」　作曲・ヌッピくん  "},
    {76, 84, "             PRODUCE BY"},
    {86, 94, "           TOLVARENQUIST   "},
    {96, 104, "         ミストラーダ3"},
    {106, 119, "                 END"},
};

TEST(CreditsTest, EachLineIsUpFromTheFirstToTheLastTickOfItsInterval) {
    Credits credits;
    credits.RunTo(120);
    for (const Shown& row : kShown) {
        EXPECT_EQ(credits.lines[row.firstTick], row.text) << "tick " << row.firstTick;
        EXPECT_EQ(credits.lines[row.lastTick], row.text) << "tick " << row.lastTick;
        // One tick before its first, another line (or none) was up.
        EXPECT_NE(credits.lines[row.firstTick - 1], row.text) << "tick " << row.firstTick - 1;
    }
}

TEST(CreditsTest, AtABoundTheLineKeepsTheTextItHad) {
    Credits credits;
    credits.RunTo(120);
    EXPECT_EQ(credits.lines[0], "");
    EXPECT_EQ(credits.lines[1], "");  // the label's empty layout text
    // The shared bound of two rows still shows the earlier row.
    for (std::size_t i = 0; i + 1 < std::size(kShown); ++i) {
        const int bound = kShown[i + 1].firstTick - 1;
        EXPECT_EQ(credits.lines[bound], kShown[i].text) << "tick " << bound;
    }
    EXPECT_EQ(credits.lines[120], "                 END");
}

TEST(CreditsTest, ThePictureSlidesOnePixelATick) {
    Credits credits;
    EXPECT_EQ(credits.window.Left("Image51"), 0);
    credits.RunTo(121);
    for (int tick = 0; tick <= 121; ++tick) EXPECT_EQ(credits.lefts[tick], tick) << "tick " << tick;
    EXPECT_EQ(credits.form.State.CreditsTick, 121);
}

TEST(CreditsTest, TheWindowClosesAtTheTickAfterTheLast) {
    Credits credits;
    credits.music.PlayCue(Cue::EndingMusic);
    credits.RunTo(120);
    EXPECT_FALSE(credits.window.Closed());
    EXPECT_TRUE(credits.Playing(Cue::EndingMusic));
    credits.form.Tick("Timer2");
    EXPECT_TRUE(credits.window.Closed());
    EXPECT_FALSE(credits.Playing(Cue::EndingMusic));
    EXPECT_EQ(credits.window.Text("Label75"), "                 END");
    // Nothing runs once the window is gone.
    credits.form.Tick("Timer2");
    EXPECT_EQ(credits.form.State.CreditsTick, 121);
}

TEST(CreditsTest, ClicksDuringTheCreditsChangeNothing) {
    Credits credits;
    credits.RunTo(30);
    const GameState state = credits.form.State;
    const std::vector<std::string> calls = credits.sound.calls;
    for (auto name : {"Form1", "Label75", "Panel35", "Panel36", "Image51"}) credits.form.Click(name);
    EXPECT_EQ(credits.form.State, state);
    EXPECT_EQ(credits.sound.calls, calls);
    EXPECT_EQ(credits.window.Text("Label75"), "           ストーリー構成");
    EXPECT_EQ(credits.window.Left("Image51"), 30);
    EXPECT_TRUE(credits.window.TimerEnabled("Timer2"));
}

}  // namespace
}  // namespace mistrada
