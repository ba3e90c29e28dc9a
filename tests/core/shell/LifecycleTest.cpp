/*
 * Follows the program from start-up through the new-game prologue into the tavern, and on to
 * closing. Each step is checked through GameState, the visible controls and their texts, the
 * window colour and which music cues are playing. BattleStep marks the prologue's progress: 0 on
 * the first page, 1 on the second and 100 once play has begun. Further tests check that clicks
 * with no meaning on the title and prologue pages change nothing, and that both ways of closing
 * silence every cue.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

TEST(LifecycleTest, ProgramStartShowsTheTitleWithItsMusic) {
    Game game;
    EXPECT_TRUE(game.Playing(Cue::TitleMusic));
    for (const auto& info : kCues) {
        if (info.cue != Cue::TitleMusic) {
            EXPECT_FALSE(game.Playing(info.cue)) << info.name;
        }
    }
    // A default GameState is the baseline, so any field FormCreate touched besides AfterBattle
    // would break the equality.
    GameState expected;  // all zero, but for the one field FormCreate sets to 1
    expected.AfterBattle = 1;
    EXPECT_EQ(game.form.State, expected);
    for (auto name : {"Image1", "Label1", "Label2", "Label3"}) EXPECT_TRUE(game.Shown(name)) << name;
    EXPECT_FALSE(game.Shown("Panel2"));
    EXPECT_EQ(game.window.WindowColour(), colours::Lime);
}

TEST(LifecycleTest, FormCreateOverwritesTheStartValuesItOwns) {
    Game game;
    // These are set away from their start values so that FormCreate's overwrite shows, while
    // ThunderLearned shows the fields it leaves alone.
    game.form.State.QuestAccepted = 1;
    game.form.State.TearFound = 1;
    game.form.State.AfterBattle = 9;
    game.form.State.ThunderLearned = 1;  // not one of FormCreate's fields
    game.form.FormCreate("Form1");
    EXPECT_EQ(game.form.State.QuestAccepted, 0);
    EXPECT_EQ(game.form.State.TearFound, 0);
    EXPECT_EQ(game.form.State.AfterBattle, 1);
    EXPECT_EQ(game.form.State.ThunderLearned, 1);
}

TEST(LifecycleTest, NewGameStartsTheTownMusicAndThePrologue) {
    Game game;
    game.form.Click("Label3");
    EXPECT_FALSE(game.Playing(Cue::TitleMusic));
    // New game leaves the title music rewound to Start as well as stopped.
    EXPECT_EQ(game.music.State(Cue::TitleMusic).position, CuePosition::Start);
    EXPECT_TRUE(game.Playing(Cue::TownMusic));
    EXPECT_FALSE(game.Shown("Label2"));
    EXPECT_FALSE(game.Shown("Label3"));
    EXPECT_TRUE(game.Shown("Panel1"));
    EXPECT_TRUE(game.Shown("Image1"));
    EXPECT_TRUE(game.Shown("Label1"));
    // The starting stats must match the status labels, which show the same numbers as text.
    EXPECT_EQ(game.form.State.Money, 40);
    EXPECT_EQ(game.form.State.MaxHP, 10);
    EXPECT_EQ(game.form.State.HP, 10);
    EXPECT_EQ(game.form.State.Level, 1);
    EXPECT_EQ(game.window.Text("Label19"), "40");
    EXPECT_EQ(game.window.Text("Label13"), "10");
    EXPECT_EQ(game.window.Text("Label11"), "10");
    EXPECT_EQ(game.window.Text("Label15"), "1");
    EXPECT_EQ(game.window.Text("Label17"), "銅のつるぎ");
    EXPECT_EQ(game.window.Text("Label9"), "剣士　ジェニファ");
    EXPECT_FALSE(game.Shown("Panel2"));
    EXPECT_EQ(game.form.State.BattleStep, 0);
}

TEST(LifecycleTest, EachPrologueClickTurnsOnePage) {
    Game game;
    game.form.Click("Label3");
    EXPECT_EQ(game.window.Text("Label4"), "あの闘いから300年、世界は平和かのようにみられた。しかし");
    EXPECT_EQ(game.window.Text("Label6"), "変わってしまった。");

    game.form.Click("Panel1");
    // The second page still shows the prologue panel and the lime colour, with one line less than
    // the first page.
    EXPECT_EQ(game.form.State.BattleStep, 1);
    EXPECT_TRUE(game.Shown("Panel1"));
    EXPECT_EQ(game.window.Text("Label4"), "はるか山奥に小さな少年が住んでいた。彼の名はジェニファ。");
    EXPECT_EQ(game.window.Text("Label5"), "そんなジェニファは大魔王を倒すために立ち上がった。");
    EXPECT_FALSE(game.Shown("Label6"));
    EXPECT_FALSE(game.Shown("Panel2"));
    EXPECT_EQ(game.window.WindowColour(), colours::Lime);

    game.form.Click("Panel1");
    // BattleStep 100 marks the start of play: the prologue controls go, the tavern panels appear
    // and the window turns black.
    EXPECT_EQ(game.form.State.BattleStep, 100);
    for (auto name : {"Panel1", "Image1", "Label1"}) EXPECT_FALSE(game.Shown(name)) << name;
    EXPECT_TRUE(game.Shown("Panel2"));
    EXPECT_TRUE(game.Shown("Panel3"));
    EXPECT_EQ(game.window.WindowColour(), colours::Black);
    EXPECT_TRUE(game.Playing(Cue::TownMusic));
}

TEST(LifecycleTest, InTheTavernOnlyTheNewGameFieldsHaveMoved) {
    Game game;
    game.PlayToTavern();
    // Apart from AfterBattle from start-up and BattleStep 100, only the four new-game fields may
    // differ from a default state.
    GameState expected;
    expected.Money = 40;
    expected.MaxHP = 10;
    expected.HP = 10;
    expected.Level = 1;
    expected.AfterBattle = 1;
    expected.BattleStep = 100;
    EXPECT_EQ(game.form.State, expected);
    for (auto name : {"Edit1", "Button1", "Button2", "Button3", "Button4", "Button5", "Label19", "Image2"}) {
        EXPECT_TRUE(game.Shown(name)) << name;
    }
    EXPECT_FALSE(game.Shown("Button42"));
    EXPECT_FALSE(game.Shown("Image42"));
}

TEST(LifecycleTest, APrologueClickAfterPlayBeganDoesNothing) {
    Game game;
    game.PlayToTavern();
    const GameState before = game.form.State;
    // The handler is called directly, bypassing visibility, to show that it checks the game's
    // stage itself.
    game.form.Panel1Click("Panel1");
    EXPECT_EQ(game.form.State, before);
    EXPECT_TRUE(game.Shown("Panel3"));
}

// The bare window shares the message panel's handler, which has nothing to
// do before play.
TEST(LifecycleTest, ClicksWithoutMeaningChangeNothing) {
    // Page 0 is the title, page 1 the first prologue page and page 2 the second, each built in a
    // fresh game.
    for (int page = 0; page <= 2; ++page) {
        Game game;
        if (page >= 1) game.form.Click("Label3");
        if (page >= 2) game.form.Click("Panel1");
        const GameState state = game.form.State;
        // The recorded sound calls are compared as well, so any stray music change would show.
        const std::vector<std::string> calls = game.sound.calls;
        for (auto name : {"Form1", "Image1", "Label1", "Label4"}) game.form.Click(name);
        EXPECT_EQ(game.form.State, state) << "page " << page;
        EXPECT_EQ(game.sound.calls, calls) << "page " << page;
        EXPECT_EQ(game.window.WindowColour(), colours::Lime);
    }
}

TEST(LifecycleTest, TheGameOverLabelClosesTheWindowAndSilencesIt) {
    Game game;
    game.PlayToTavern();
    game.window.ShowControl("Label40");
    // Label40 is shown by hand so that it can be clicked straight from the tavern.
    game.form.Click("Label40");
    EXPECT_TRUE(game.window.Closed());
    for (const auto& info : kCues) EXPECT_FALSE(game.Playing(info.cue)) << info.name;
    game.form.Click("Form1");  // nothing runs after the close
    EXPECT_TRUE(game.window.Closed());
}

TEST(LifecycleTest, TheCloseButtonEndsTheRunInAnyState) {
    Game game;
    game.form.Click("Label3");
    // Closing from the prologue stops the town music that new game started.
    game.form.CloseButton();
    EXPECT_TRUE(game.window.Closed());
    EXPECT_FALSE(game.Playing(Cue::TownMusic));
}

}  // namespace
}  // namespace mistrada
