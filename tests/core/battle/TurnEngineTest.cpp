/*
 * Drives the battle turn that follows the hero's action through a FieldGame fixture. Each test
 * sets up the battle state, fixes the next random draws or clock readings, clicks the control that
 * advances the turn and checks the resulting state, messages, shown controls and music. NextDraws
 * makes a draw over n values come out as r, so each expected damage or money figure is worked out
 * from the same inputs the test feeds in. The cases cover victory money, the enemy's blow by rank,
 * the demon king's three blows, death and the game-over screen, the panel chosen after a win, and
 * clicks that must change nothing.
 */
#include <gtest/gtest.h>

#include "game/battle/BattleStep.h"
#include "game/world/Roster.h"
#include "support/BattleFixture.h"

namespace mistrada {
namespace {

using testing::FieldGame;

// A battle in which the hero has just acted (defended, so nothing else
// changed) and the next click is the enemy's.
struct TurnGame : FieldGame {
    // Rank picks both the enemy's blow and the victory money. An enemy HP of zero or less makes
    // the next click a victory instead of a blow.
    explicit TurnGame(std::int32_t rank = 0, std::int32_t enemyHP = 10, std::int32_t hp = 30) {
        form.State.EnemyRank = rank;
        form.State.HP = hp;
        form.State.MaxHP = 30;
        Meet(Enemy{"カエル", enemyHP, "Image47"});
        form.Click("Label43");
    }
};

TEST(TurnEngineTest, AnEnemyAtZeroIsBeatenAndAtOneStrikesBack) {
    {
        // Zero enemy HP already counts as beaten, so no blow is struck and the hero keeps all 30
        // HP.
        TurnGame game(0, 0);
        game.form.Click("Panel13");
        EXPECT_EQ(game.window.Text("Label35"), "カエルを倒した。");
        EXPECT_EQ(game.form.State.BattleStep, battle_step::BattleOver);
        EXPECT_EQ(game.form.State.HP, 30);
    }
    {
        TurnGame game(0, 1);
        // With one HP left the enemy survives and strikes. At rank 0 the blow is the draw itself,
        // so a draw of 2 takes 30 down to 28, and no money is paid.
        game.NextDraws({{3, 2}});
        game.form.Click("Panel13");
        EXPECT_EQ(game.window.Text("Label35"), "カエルの攻撃");
        EXPECT_EQ(game.form.State.HP, 28);
        EXPECT_EQ(game.form.State.Money, 40);
    }
}

TEST(TurnEngineTest, VictoryMoneyByRankOverTheWholeDraw) {
    const std::int32_t factor[] = {1, 2, 4, 10, 15};
    const std::int32_t offset[] = {3, 5, 5, 5, 5};
    for (std::int32_t rank = 0; rank < 5; ++rank) {
        for (std::int32_t r = 0; r < 10; ++r) {
            // An enemy HP of -3 shows that any non-positive value counts as beaten. Clicking the
            // bare window (Form1) advances the turn just as Panel13 does.
            TurnGame game(rank, -3);
            game.NextDraws({{10, r}});
            const int beeps = game.window.Beeps();
            game.form.Click("Form1");

            SCOPED_TRACE("rank " + std::to_string(rank) + " r " + std::to_string(r));
            // Money is factor × (draw + offset) for the rank. For example, rank 2 with a draw of 7
            // pays 4 × (7 + 5) = 48, taking the purse from 40 to 88. The Damage field carries the
            // same amount.
            const std::int32_t money = factor[rank] * (r + offset[rank]);
            EXPECT_EQ(game.form.State.Damage, money);
            EXPECT_EQ(game.form.State.Money, 40 + money);
            EXPECT_EQ(game.window.Text("Label19"), std::to_string(40 + money));
            EXPECT_EQ(game.Lines(), "カエルを倒した。|ジェニファは" + std::to_string(money) + "円ほど手に入れた。|");
            EXPECT_EQ(game.form.State.BattleStep, battle_step::BattleOver);
            // Exactly one beep marks the victory, counted relative to the beeps the fixture had
            // already made.
            EXPECT_EQ(game.window.Beeps(), beeps + 1);
            // The command panel is hidden, but the enemy's picture stays up after the victory
            // message.
            EXPECT_FALSE(game.Shown("Panel12"));
            EXPECT_TRUE(game.Shown("Image47"));
        }
    }
}

TEST(TurnEngineTest, TheEnemysBlowByRank) {
    struct Row {
        std::int32_t bonus;
        std::string_view line;
    };
    const Row rows[] = {
        {0, "カエルの攻撃"}, {1, "カエルのダイナマイト攻撃"}, {3, "カエルの魔界斬り！！"}, {4, "カエルは火を吹いた！"}};
    for (std::int32_t rank = 0; rank < 4; ++rank) {
        for (std::int32_t d = 0; d < 3; ++d) {
            TurnGame game(rank);
            game.NextDraws({{3, d}});
            game.form.Click("Panel13");

            SCOPED_TRACE("rank " + std::to_string(rank) + " d " + std::to_string(d));
            // The blow is the draw over 3 plus the rank's bonus. So rank 2 with d 2 shows 魔界斬り and
            // takes 2 + 3 = 5, leaving 25.
            const std::int32_t damage = d + rows[rank].bonus;
            EXPECT_EQ(game.Lines(), std::string(rows[rank].line) + "|ジェニファは" + std::to_string(damage) +
                                        "のダメージを受けた。|");
            EXPECT_EQ(game.form.State.HP, 30 - damage);
            EXPECT_EQ(game.window.Text("Label11"), std::to_string(30 - damage));
            // When the hero survives a blow, the battle returns to Idle with both panels shown for
            // the next command.
            EXPECT_EQ(game.form.State.BattleStep, battle_step::Idle);
            EXPECT_TRUE(game.Shown("Panel12"));
            EXPECT_TRUE(game.Shown("Panel13"));
        }
    }
}

// The demon king, as the castle's last battle starts him, waiting for the
// click after the hero's defence.
struct DemonKingTurn : FieldGame {
    DemonKingTurn() : FieldGame("Panel34") {
        form.State.EnemyRank = 4;
        form.State.HP = 30;
        Meet(scripted::DemonKing.enemy, scripted::DemonKing.afterBattle);
        form.Click("Label43");
    }
};

// With both reseeds in the same millisecond the kind is the base draw.
TEST(TurnEngineTest, TheDemonKingsBlowInOneMillisecond) {
    struct Case {
        std::int32_t damage;
        std::string_view line;
    };
    // Across both demon king tests the cases fit damage = d + 5, 3 or 7 for kinds 0, 1 and 2. Here
    // d and the kind are equal, giving 5, 4 and 9.
    const Case cases[] = {{5, "大魔王の攻撃"}, {4, "大魔王の凍てつく波動！！"}, {9, "大魔王はヌボラサンダーの呪文を唱えた。"}};
    for (std::int32_t d = 0; d < 3; ++d) {
        DemonKingTurn game;
        game.NextDraws({{3, d}});
        game.form.Click("Panel13");
        // Roll keeps the kind that chose the blow.
        EXPECT_EQ(game.form.State.Roll, d);
        EXPECT_EQ(game.form.State.Damage, cases[d].damage) << d;
        EXPECT_EQ(game.window.Text("Label35"), cases[d].line) << d;
        EXPECT_EQ(game.form.State.HP, 30 - cases[d].damage) << d;
    }
}

// The clock moves on between the two reseeds: the kind is drawn afresh.
TEST(TurnEngineTest, TheDemonKingsKindDrawnAMillisecondLater) {
    struct Case {
        std::int32_t d, kind, damage;
        std::string_view line;
    };
    const Case cases[] = {
        {2, 0, 7, "大魔王の攻撃"},
        {0, 2, 7, "大魔王はヌボラサンダーの呪文を唱えた。"},
        {2, 1, 5, "大魔王の凍てつく波動！！"},
    };
    for (const auto& c : cases) {
        DemonKingTurn game;
        // The second clock reading is searched from one millisecond after the first, so the two
        // reseeds get different readings. SetSequence hands them out in that order.
        const auto first = testing::FirstClockDrawing({{3, c.d}});
        const auto second = testing::FirstClockDrawing({{3, c.kind}}, first + 1);
        game.clock.SetSequence({first, second});
        game.form.Click("Panel13");
        // The kind comes from the second reading, while the damage still adds the first draw: d 2
        // with kind 0 deals 2 + 5 = 7.
        EXPECT_EQ(game.form.State.Roll, c.kind);
        EXPECT_EQ(game.form.State.Damage, c.damage);
        EXPECT_EQ(game.window.Text("Label35"), c.line);
    }
}

TEST(TurnEngineTest, ABlowToExactlyZeroKillsAndToOneDoesNot) {
    {
        TurnGame game(1, 10, 3);  // d 2 + 1
        game.NextDraws({{3, 2}});
        game.form.Click("Panel13");
        // Rank 1 adds 1 to the draw of 2, so 3 HP drops exactly to 0, and that counts as death.
        // The death line appears, AfterBattle becomes HeroDied, and the command panel stays
        // hidden.
        EXPECT_EQ(game.form.State.HP, 0);
        EXPECT_EQ(game.Lines(), "カエルのダイナマイト攻撃|ジェニファは3のダメージを受けた。|ジェニファは死んだ。");
        EXPECT_EQ(game.form.State.AfterBattle, after_battle::HeroDied);
        EXPECT_EQ(game.form.State.BattleStep, battle_step::BattleOver);
        EXPECT_FALSE(game.Shown("Panel12"));
    }
    {
        TurnGame game(1, 10, 4);
        game.NextDraws({{3, 2}});
        game.form.Click("Panel13");
        EXPECT_EQ(game.form.State.HP, 1);
        // One HP more survives with 1 left, and AfterBattle is left at 1.
        EXPECT_EQ(game.form.State.AfterBattle, 1);
        EXPECT_EQ(game.form.State.BattleStep, battle_step::Idle);
        EXPECT_TRUE(game.Shown("Panel12"));
    }
}

TEST(TurnEngineTest, DeathShowsTheGameOverWithItsMusicAlone) {
    TurnGame game(3, 10, 2);
    game.NextDraws({{3, 0}});
    game.form.Click("Panel13");
    // Rank 3 adds 4 to a draw of 0, so 2 HP becomes -2, and the label shows the negative value as
    // it is.
    EXPECT_EQ(game.window.Text("Label11"), "-2");

    // Clicking the death line moves on to the game-over screen. Every enemy picture, Panel13 and
    // Panel2 are hidden, Label40 is shown, and the battle music is rewound.
    game.form.Click("Label37");
    for (const auto picture : kEnemyPictures) EXPECT_FALSE(game.Shown(picture)) << picture;
    EXPECT_FALSE(game.Shown("Panel13"));
    EXPECT_FALSE(game.Shown("Panel2"));
    EXPECT_TRUE(game.Shown("Label40"));
    EXPECT_TRUE(game.OnlyPlaying(Cue::GameOverMusic));
    EXPECT_EQ(game.music.State(Cue::BattleMusic).position, CuePosition::Start);
    EXPECT_EQ(game.form.State.BattleStep, battle_step::BattleOver);
    EXPECT_TRUE(game.PlacesShown().empty());

    // The background repeats the game over; nothing on screen changes.
    const auto before = game.Take();
    game.form.Click("Form1");
    game.form.Click("Form1");
    auto after = game.Take();
    // Only the sound calls may differ between the two snapshots; everything else must be
    // unchanged.
    after.soundCalls = before.soundCalls;
    EXPECT_EQ(after, before);
    EXPECT_TRUE(game.OnlyPlaying(Cue::GameOverMusic));

    // Clicking Label40 on the game-over screen closes the window.
    game.form.Click("Label40");
    EXPECT_TRUE(game.window.Closed());
}

// A won battle on a field ends on one of the code's two panels.
TEST(TurnEngineTest, AfterAVictoryTheCodeChoosesOneOfTwoPanels) {
    struct Case {
        std::int32_t code;
        std::string_view r0, r1;
    };
    const Case cases[] = {
        {1, "Panel10", "Panel11"}, {2, "Panel10", "Panel14"}, {3, "Panel11", "Panel9"},
        {4, "Panel20", "Panel21"}, {5, "Panel19", "Panel21"}, {6, "Panel22", "Panel20"},
        {8, "Panel32", "Panel33"}, {9, "Panel31", "Panel33"}, {10, "Panel32", "Panel31"},
    };
    for (const auto& c : cases) {
        for (std::int32_t r = 0; r < 2; ++r) {
            TurnGame game(0, 0);
            game.form.State.AfterBattle = c.code;
            game.form.Click("Panel13");
            // The draw over 2 is set only after the first click, so that it serves the second
            // click's choice of panel.
            game.NextDraws({{2, r}});
            game.form.Click("Panel13");

            SCOPED_TRACE("code " + std::to_string(c.code) + " r " + std::to_string(r));
            // Exactly one place panel ends up shown: r0 for a draw of 0, r1 for a draw of 1. For
            // example, code 3 with r 1 lands on Panel9.
            EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{std::string(r == 0 ? c.r0 : c.r1)});
            EXPECT_EQ(game.form.State.Roll, r);
            EXPECT_EQ(game.form.State.BattleStep, battle_step::Idle);
            EXPECT_FALSE(game.Shown("Image47"));
            EXPECT_FALSE(game.Shown("Panel13"));
            EXPECT_FALSE(game.Shown("Panel12"));
            EXPECT_TRUE(game.Shown("Panel2"));
            // Leaving the battle switches to the field music alone and rewinds the battle music.
            EXPECT_TRUE(game.OnlyPlaying(Cue::FieldMusic));
            EXPECT_EQ(game.music.State(Cue::BattleMusic).position, CuePosition::Start);
        }
    }
}

// A fight met on a field, won with the next two clicks, never ends where
// the button was clicked.
TEST(TurnEngineTest, NoVictoryEndsWhereTheBattleWasMet) {
    for (const auto& row : DirectionRows()) {
        for (std::int32_t r = 0; r < 2; ++r) {
            FieldGame game(row.panel);
            game.form.State.TearFound = 1;
            // The draw of 0 over the row's n is what makes this move meet a fight.
            game.NextDraws({{row.n, 0}});
            game.form.Click(row.handler.substr(0, row.handler.find("Click")));  // Button19Click: Button19
            // The foe's HP is zeroed after it is met, so the command at Label44 wins. The two
            // Form1 clicks then play out the victory and the panel choice, once with each draw.
            game.form.State.EnemyHP = 0;
            game.form.Click("Label44");
            game.form.Click("Form1");
            game.NextDraws({{2, r}});
            game.form.Click("Form1");
            const auto shown = game.PlacesShown();
            // ASSERT stops this row if the count is not one, since shown[0] would otherwise be
            // read out of range.
            ASSERT_EQ(shown.size(), 1u) << row.handler;
            EXPECT_NE(shown[0], row.panel) << row.handler;
        }
    }
}

TEST(TurnEngineTest, ClicksWithoutAStepChangeNothing) {
    // At steps 0, 1, 11 and 100 a click on the bare window has nothing to advance, so the whole
    // snapshot must come back identical.
    for (const std::int32_t step : {0, 1, 11, 100}) {
        FieldGame game;
        game.form.State.BattleStep = step;
        const auto before = game.Take();
        game.form.Click("Form1");
        EXPECT_EQ(game.Take(), before) << step;
    }
}

TEST(TurnEngineTest, TheBareWindowDoesNothingOnTheTitleOrThePrologue) {
    testing::Game game;
    // Label3 and Panel1 move on from the title and the prologue. Between them, the background
    // click leaves BattleStep at 0, then at 1, and never beeps.
    game.form.Click("Form1");
    game.form.Click("Label3");
    game.form.Click("Form1");
    EXPECT_EQ(game.form.State.BattleStep, 0);
    game.form.Click("Panel1");
    game.form.Click("Form1");
    EXPECT_EQ(game.form.State.BattleStep, 1);
    EXPECT_TRUE(game.Shown("Panel1"));
    EXPECT_EQ(game.window.Beeps(), 0);
}

}  // namespace
}  // namespace mistrada
