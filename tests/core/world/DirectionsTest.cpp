/*
 * Checks the direction table DirectionRows against a game driven through FieldGame. Each row names
 * a click handler, its panel and a draw size n: a draw of 0 starts that row's battle, and a draw
 * from 1 to n-1 moves to destinations[value-1]. Each test queues draws with NextDraws, clicks the
 * row's button, then inspects the places shown, the State fields, the pictures, the message lines
 * and the music. Hand-written cases check some rows against the map and the enemy roster. Separate
 * tests cover the Panel19 west button and the Panel22 north and east finds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/BattleStep.h"
#include "game/world/Directions.h"
#include "game/world/Roster.h"
#include "support/BattleFixture.h"

namespace mistrada {
namespace {

using testing::FieldGame;

// The button whose click runs this handler, as the layout places it.
std::string_view ButtonOf(const WindowModel& window, std::string_view handler) {
    // Scans the controls in layout order and returns the first one whose onClick matches, or an
    // empty view if none does; the view points into the window's layout.
    for (int i = 0; i < window.Count(); ++i) {
        if (window.Design(i).onClick == handler) return window.Design(i).name;
    }
    return {};
}

TEST(DirectionsTest, EveryRowIsAButtonOfItsPanelWithItsCaption) {
    FieldGame game;
    // The row count is fixed, so adding or dropping a row fails here before the per-row checks.
    ASSERT_EQ(DirectionRows().size(), 37u);
    for (const auto& row : DirectionRows()) {
        const auto button = ButtonOf(game.window, row.handler);
        ASSERT_FALSE(button.empty()) << row.handler;
        EXPECT_EQ(game.window.Design(button).parent, row.panel) << row.handler;
        EXPECT_EQ(game.window.Text(button), row.caption) << row.handler;
        EXPECT_TRUE(game.form.Implements(row.handler)) << row.handler;
    }
    // Button51Click is checked apart from the rows; its behaviour is tested in the forest test
    // below.
    EXPECT_TRUE(game.form.Implements("Button51Click"));
}

// Value 0 of every row: its enemy, its code, the battle's panels and music.
TEST(DirectionsTest, ADrawOfZeroStartsTheRowsBattle) {
    for (const auto& row : DirectionRows()) {
        FieldGame game(row.panel);
        game.form.State.TearFound = 1;  // the north of Panel22 is a plain row once the tear is had
        // AfterBattle starts at 99 so the check below proves the click wrote the row's own code.
        game.form.State.AfterBattle = 99;
        // Each pair gives a draw range and the value that draw returns; here the row's n yields 0.
        game.NextDraws({{row.n, 0}});
        game.form.Click(ButtonOf(game.window, row.handler));

        SCOPED_TRACE(std::string(row.handler));
        EXPECT_EQ(game.form.State.AfterBattle, row.afterBattle);
        EXPECT_EQ(game.form.State.Roll, 0);
        EXPECT_EQ(game.form.State.EnemyName, row.enemy.name);
        EXPECT_EQ(game.form.State.EnemyHP, row.enemy.hp);
        EXPECT_EQ(game.form.State.BattleStep, battle_step::Idle);
        // No place panel remains shown while the battle panels 12 and 13 are up.
        EXPECT_TRUE(game.PlacesShown().empty());
        for (const auto picture : kEnemyPictures) {
            EXPECT_EQ(game.Shown(picture), picture == row.enemy.picture) << picture;
        }
        EXPECT_TRUE(game.Shown("Panel12"));
        EXPECT_TRUE(game.Shown("Panel13"));
        EXPECT_EQ(game.Lines(), std::string(row.enemy.name) + "が現れた！！||");
        EXPECT_TRUE(game.OnlyPlaying(Cue::BattleMusic));
        // The field music is not just stopped but rewound to its start.
        EXPECT_EQ(game.music.State(Cue::FieldMusic).position, CuePosition::Start);

        // Nothing happens on the message panel before a command.
        const auto before = game.Take();
        game.form.Click("Panel13");
        game.form.Click("Form1");
        EXPECT_EQ(game.Take(), before);
    }
}

// Every other value: a plain move to the row's panel for that value.
TEST(DirectionsTest, EveryOtherDrawMovesToItsPanelAndLeavesTheRest) {
    for (const auto& row : DirectionRows()) {
        // Every value from 1 to n-1 is tried, each in a fresh game; value 1 reads destinations[0].
        for (std::int32_t value = 1; value < row.n; ++value) {
            FieldGame game(row.panel);
            game.form.State.TearFound = 1;
            game.NextDraws({{row.n, value}});
            // The whole State is copied so the comparison below allows only AfterBattle and Roll
            // to change.
            const auto before = game.form.State;
            const auto calls = game.sound.calls.size();
            game.form.Click(ButtonOf(game.window, row.handler));

            SCOPED_TRACE(std::string(row.handler) + " value " + std::to_string(value));
            const std::string destination(row.destinations[value - 1]);
            EXPECT_NE(destination, row.panel);
            EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{destination});
            auto expected = before;
            expected.AfterBattle = row.afterBattle;
            expected.Roll = value;
            EXPECT_EQ(game.form.State, expected);
            // A plain move makes no sound calls at all.
            EXPECT_EQ(game.sound.calls.size(), calls);
            EXPECT_FALSE(game.Shown("Panel12"));
            EXPECT_FALSE(game.Shown("Panel13"));
        }
    }
}

// A few rows checked against the game's own map, not the table.
TEST(DirectionsTest, MovesLeadWhereTheMapSays) {
    struct Case {
        std::string_view button;
        std::string_view from;
        std::int32_t n, value;
        std::string_view to;
    };
    // For example, Button19 on Panel9 draws from 5: a value of 1 leads to Panel10 and a value of 4
    // to Panel11.
    const Case cases[] = {
        {"Button19", "Panel9", 5, 1, "Panel10"},  {"Button19", "Panel9", 5, 4, "Panel11"},
        {"Button26", "Panel11", 4, 3, "Panel9"},  {"Button29", "Panel11", 4, 2, "Panel14"},
        {"Button53", "Panel20", 4, 3, "Panel22"}, {"Button54", "Panel20", 3, 1, "Panel22"},
        {"Button59", "Panel21", 4, 3, "Panel19"}, {"Button64", "Panel22", 4, 3, "Panel21"},
        {"Button94", "Panel32", 3, 1, "Panel31"}, {"Button98", "Panel33", 3, 2, "Panel32"},
    };
    for (const auto& c : cases) {
        FieldGame game(c.from);
        game.NextDraws({{c.n, c.value}});
        game.form.Click(c.button);
        EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{std::string(c.to)}) << c.button;
    }
}

TEST(DirectionsTest, SomeEnemiesAsTheRosterGivesThem) {
    struct Case {
        std::string_view button, from, name;
        std::int32_t n, hp;
        std::string_view picture;
        std::int32_t code;
    };
    // The same name starts with different hit points in different places.
    const Case cases[] = {
        {"Button49", "Panel19", "原住民", 3, 9, "Image36", 4},
        {"Button56", "Panel20", "原住民", 4, 12, "Image36", 5},
        {"Button90", "Panel31", "怪物", 3, 19, "Image22", 8},
        {"Button92", "Panel32", "怪物", 3, 23, "Image22", 9},
        {"Button32", "Panel14", "ゴキブリ", 3, 4, "Image26", 1},
        {"Button23", "Panel10", "茶羽根ゴキブリ", 5, 2, "Image26", 3},
    };
    for (const auto& c : cases) {
        FieldGame game(c.from);
        // A draw of 0 is a battle, so each case checks the enemy's name, its starting hit points,
        // its picture and its code.
        game.NextDraws({{c.n, 0}});
        game.form.Click(c.button);
        EXPECT_EQ(game.form.State.EnemyName, c.name) << c.button;
        EXPECT_EQ(game.form.State.EnemyHP, c.hp) << c.button;
        EXPECT_TRUE(game.Shown(c.picture)) << c.button;
        EXPECT_EQ(game.form.State.AfterBattle, c.code) << c.button;
    }
}

// Button51 on Panel19 draws from 3 and every value is a move: 0 to Panel21, 1 to Panel20, 2 to
// Panel18; Roll takes the value while AfterBattle keeps its 5.
TEST(DirectionsTest, TheForestsWestIsItsOnlyExitAndNeverABattle) {
    const std::string_view ways[] = {"Panel21", "Panel20", "Panel18"};
    for (std::int32_t value = 0; value < 3; ++value) {
        FieldGame game("Panel19");
        game.form.State.AfterBattle = 5;
        game.NextDraws({{3, value}});
        const auto calls = game.sound.calls.size();
        game.form.Click("Button51");
        EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{std::string(ways[value])});
        EXPECT_EQ(game.form.State.Roll, value);
        EXPECT_EQ(game.form.State.AfterBattle, 5);
        EXPECT_EQ(game.sound.calls.size(), calls);
        EXPECT_FALSE(game.Shown("Panel12"));
    }
}

// The first half of a find: no draw, no move, no code, no music.
void ExpectSomethingNoticed(FieldGame& game, std::string_view button, std::int32_t step) {
    // Roll and AfterBattle are preset to values no click sets, so the checks show the find leaves
    // both alone.
    game.form.State.Roll = 77;
    game.form.State.AfterBattle = 6;
    const auto calls = game.sound.calls.size();
    game.form.Click(button);
    EXPECT_TRUE(game.PlacesShown().empty());
    EXPECT_TRUE(game.Shown("Panel13"));
    EXPECT_FALSE(game.Shown("Panel12"));
    EXPECT_EQ(game.Lines(), "ジェニファは何か落ちているのに気が付いた。||");
    EXPECT_EQ(game.form.State.BattleStep, step);
    EXPECT_EQ(game.form.State.Roll, 77);
    EXPECT_EQ(game.form.State.AfterBattle, 6);
    EXPECT_EQ(game.sound.calls.size(), calls);
}

// The first Form1 click records the tear and the second shows Panel22 again; after that, a draw of
// 0 on the same button starts a battle with 6 hit points and code 4.
TEST(DirectionsTest, TheFirstNorthOnPanel22FindsTheTearThenItIsAPlainRow) {
    FieldGame game("Panel22");
    ExpectSomethingNoticed(game, "Button61", battle_step::TearOnTheGround);

    game.form.Click("Form1");
    EXPECT_EQ(game.form.State.TearFound, 1);
    game.form.Click("Form1");
    EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{"Panel22"});

    game.NextDraws({{3, 0}});
    game.form.Click("Button61");
    EXPECT_EQ(game.form.State.EnemyName, "裸族");
    EXPECT_EQ(game.form.State.EnemyHP, 6);
    EXPECT_EQ(game.form.State.AfterBattle, 4);
}

TEST(DirectionsTest, EastOnPanel22FindsTheKeyOnlyWhileItIsSought) {
    // A KeyQuest of 0 or 2 makes the east button an ordinary move, where draw 1 of 4 leads to
    // Panel20 and KeyQuest stays as it was.
    for (const std::int32_t keyQuest : {0, 2}) {
        FieldGame game("Panel22");
        game.form.State.KeyQuest = keyQuest;
        game.NextDraws({{4, 1}});
        game.form.Click("Button62");
        EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{"Panel20"}) << keyQuest;
        EXPECT_EQ(game.form.State.KeyQuest, keyQuest);
    }
    // With KeyQuest at 1 the key is found, and two Form1 clicks set KeyQuest to 2 and show Panel22
    // again.
    FieldGame game("Panel22");
    game.form.State.KeyQuest = 1;
    ExpectSomethingNoticed(game, "Button62", battle_step::KeyOnTheGround);
    game.form.Click("Form1");
    game.form.Click("Form1");
    EXPECT_EQ(game.form.State.KeyQuest, 2);
    EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{"Panel22"});
}

}  // namespace
}  // namespace mistrada
