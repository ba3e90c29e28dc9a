/*
 * Checks what the single click after a scene's message does: the story step it moves to, the
 * places it shows, whether the message panel stays and which music plays.
 * OneClickPerformsTheScenesContinuation stages each SceneCase the same way, puts its step in
 * BattleStep, runs its setUp, clicks Form1, compares the results and then runs its check. The
 * other tests play the scripted foes from the meeting through their defeat to the level-up and the
 * scene after it. Music is checked through the fake sound's call log and each cue's playing state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/battle/BattleStep.h"
#include "game/world/Roster.h"
#include "support/BattleFixture.h"
#include "window/Dialogue.h"

namespace mistrada {
namespace {

using testing::FieldGame;

// A scene's message on the panel, as its story handler leaves it, and what
// the one click after it must leave behind.
struct SceneCase {
    // Shown by SCOPED_TRACE on any failure.
    const char* name;
    // The scene step put into BattleStep before the click.
    std::int32_t step;
    std::optional<Cue> playing;             // the music before the click
    std::optional<Cue> after;               // the only cue playing after it
    std::vector<std::string> places;        // the places shown after it
    // The step BattleStep must hold after the click.
    std::int32_t nextStep;
    bool panelStays;                        // the message panel goes on
    // Runs after the common staging, so it can add to it or override it; empty means nothing
    // extra.
    std::function<void(FieldGame&)> setUp = {};
    // Runs after the common checks; empty means none.
    std::function<void(const FieldGame&)> check = {};
};

// Splits Memo5's text into speaker and speech for the dialogue checks; callers assert that the
// result is present before reading it.
std::optional<DialogueParts> Said(const FieldGame& game) { return SplitDialogue(game.window.Text("Memo5")); }

// Built once, on the first call, and shared by every pass of the loop below.
const std::vector<SceneCase>& Scenes() {
    // The two bath rows differ only in the music before the click. After event music nothing plays
    // and EventMusic is back at its start, while field music plays on untouched.
    static const std::vector<SceneCase> cases = {
        {"the first bath", battle_step::SpringBath, Cue::EventMusic, std::nullopt, {"Panel15"},
         battle_step::Idle, false, {},
         [](const FieldGame& g) { EXPECT_EQ(g.music.State(Cue::EventMusic).position, CuePosition::Start); }},
        {"a later bath", battle_step::SpringBath, Cue::FieldMusic, Cue::FieldMusic, {"Panel15"},
         battle_step::Idle, false},
        {"the ruins", battle_step::RuinsMessage, Cue::EventMusic, Cue::EventMusic, {"Panel16"},
         battle_step::Idle, false, [](FieldGame& g) { g.window.ShowControl("Image29"); },
         [](const FieldGame& g) { EXPECT_FALSE(g.Shown("Image29")); }},
        {"the Dragon Gate", battle_step::DragonGateLevelUp, Cue::EventMusic, Cue::FieldMusic, {"Panel18"},
         battle_step::Idle, false, [](FieldGame& g) { g.window.ShowControl("Panel17"); },
         [](const FieldGame& g) { EXPECT_EQ(g.form.State.GatePassed, 1); }},
        {"the sentry's level-up", battle_step::SentryLevelUp, Cue::EventMusic, Cue::TownMusic, {"Panel24"},
         battle_step::Idle, false, {},
         [](const FieldGame& g) { EXPECT_TRUE(g.window.TimerEnabled("Timer1")); }},
        {"the dream", battle_step::Dream, std::nullopt, Cue::EventMusic, {"Panel25"}, battle_step::Idle, false,
         [](FieldGame& g) {
             // Low HP and money set beforehand show that the dream fills HP to MaxHP and refreshes
             // the labels from the state: 3 of 44 HP becomes 44.
             g.window.ShowControl("Image50");
             g.form.State.HP = 3;
             g.form.State.MaxHP = 44;
             g.form.State.Money = 1234;
         },
         [](const FieldGame& g) {
             EXPECT_EQ(g.form.State.KingdomStage, 2);
             EXPECT_FALSE(g.Shown("Image50"));
             EXPECT_TRUE(g.Shown("Memo5"));
             EXPECT_TRUE(g.Shown("Image14"));
             EXPECT_EQ(g.form.State.HP, 44);
             EXPECT_EQ(g.window.Text("Label11"), "44");
             EXPECT_EQ(g.window.Text("Label19"), "1234");
             const auto said = Said(g);
             ASSERT_TRUE(said);
             EXPECT_EQ(said->speaker, "魔法使いゼムリ");
             EXPECT_EQ(said->speech, "「おはよう。よく眠れたかい？ここらのモンスターは強いから疲れたらまた来な。」");
         }},
        {"the power-up", battle_step::PowerUp, Cue::EventMusic, Cue::TownMusic, {"Panel28"}, battle_step::Idle,
         false, {},
         [](const FieldGame& g) {
             EXPECT_EQ(g.form.State.WizardQuest, 3);
             EXPECT_TRUE(g.Shown("Memo5"));
             const auto said = Said(g);
             ASSERT_TRUE(said);
             EXPECT_EQ(said->speaker, "究極の魔法使い");
             EXPECT_EQ(said->speech,
                       "「これでお主も一人前じゃ。特技として魔法も使えるようになったから戦闘も有利じゃろう。」");
         }},
        {"the key", battle_step::KeyOnTheGround, Cue::FieldMusic, Cue::EventMusic, {}, battle_step::FindTaken,
         true, {},
         [](const FieldGame& g) {
             // The key scene keeps the panel open and steps to FindTaken, whose own row then shows
             // Panel22 with field music.
             EXPECT_EQ(g.form.State.KeyQuest, 2);
             EXPECT_EQ(g.Lines(), "ジェニファは何か落ちているのに気が付いた。|光の扉のカギを手に入れた。|");
         }},
        {"the door of light", battle_step::DoorOfLightLevelUp, Cue::EventMusic, Cue::FieldMusic, {"Panel31"},
         battle_step::Idle, false, {},
         [](const FieldGame& g) { EXPECT_EQ(g.form.State.DemonRealmOpen, 1); }},
        {"a castle foe's level-up", battle_step::CastleFoeLevelUp, Cue::EventMusic, Cue::FieldMusic, {"Panel34"},
         battle_step::Idle, false},
        {"the tear", battle_step::TearOnTheGround, Cue::FieldMusic, Cue::EventMusic, {}, battle_step::FindTaken,
         true, [](FieldGame& g) { g.form.State.ItemCount = 1; },
         [](const FieldGame& g) {
             // ItemCount goes from 1 to 2, and Label77 becomes visible along with the tear.
             EXPECT_EQ(g.form.State.TearFound, 1);
             EXPECT_EQ(g.form.State.ItemCount, 2);
             EXPECT_TRUE(g.window.IsVisible("Label77"));
             EXPECT_EQ(g.Lines(), "ジェニファは何か落ちているのに気が付いた。|ドラゴンの涙を手に入れた。|");
         }},
        {"after a find", battle_step::FindTaken, Cue::EventMusic, Cue::FieldMusic, {"Panel22"}, battle_step::Idle,
         false},
    };
    return cases;
}

TEST(SceneStepsTest, OneClickPerformsTheScenesContinuation) {
    for (const auto& scene : Scenes()) {
        SCOPED_TRACE(scene.name);
        FieldGame game;
        game.window.HideControl("Panel9");
        // Switches from field music to the cue the case expects before the click. With no cue
        // given, field music is started and then stopped, so nothing plays.
        game.music.SwitchMusic(Cue::FieldMusic, scene.playing.value_or(Cue::FieldMusic));
        if (!scene.playing) game.music.StopCue(Cue::FieldMusic);
        game.window.ShowControl("Panel13");
        // The find message sits on the first line; the key and tear checks expect it to stay there
        // while the second line changes.
        game.window.SetCaption("Label35", "ジェニファは何か落ちているのに気が付いた。");
        game.window.SetCaption("Label36", "");
        game.window.SetCaption("Label37", "");
        game.form.State.BattleStep = scene.step;
        if (scene.setUp) scene.setUp(game);
        // Counted before the click for the no-restart check below.
        const auto calls = game.sound.calls.size();

        game.form.Click("Form1");
        EXPECT_EQ(game.form.State.BattleStep, scene.nextStep);
        EXPECT_EQ(game.PlacesShown(), scene.places);
        EXPECT_EQ(game.Shown("Panel13"), scene.panelStays);
        // kCues lists every cue, so this checks that only the after cue plays, or that none plays
        // when after is empty.
        for (const auto& info : kCues) {
            EXPECT_EQ(game.Playing(info.cue), scene.after == info.cue) << info.name;
        }
        // A cue that plays on is not stopped and started again.
        if (scene.after && scene.after == scene.playing) {
            EXPECT_EQ(game.sound.calls.size(), calls);
        }
        if (scene.check) scene.check(game);
    }
}

// The forest's finds take two clicks and leave the hero where he found it.
TEST(SceneStepsTest, AFindTakesTwoClicksAndEndsOnPanel22) {
    // Starting on Panel22, Button61 and one click show the find's message with no place shown; the
    // next click brings Panel22 back with field music.
    FieldGame game("Panel22");
    game.form.Click("Button61");
    game.form.Click("Form1");
    EXPECT_TRUE(game.Shown("Panel13"));
    EXPECT_TRUE(game.PlacesShown().empty());
    game.form.Click("Form1");
    EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{"Panel22"});
    EXPECT_TRUE(game.OnlyPlaying(Cue::FieldMusic));
    EXPECT_EQ(game.form.State.BattleStep, battle_step::Idle);
}

// The scripted foes: a level, then the scene after them.
TEST(SceneStepsTest, TheSentrysDefeatGivesALevelThenTheKingdom) {
    // The MaxHP gain for draw 0 and for draw 1.
    const std::int32_t gains[] = {2, 4};
    for (std::int32_t r = 0; r < 2; ++r) {
        FieldGame game("Panel18");
        game.form.State.EnemyRank = 1;
        game.Meet(scripted::Sentry.enemy, scripted::Sentry.afterBattle);
        // At 0 HP the click after defending ends the battle, and the click after that, with draw
        // r, gives the level.
        game.form.State.EnemyHP = 0;
        game.form.Click("Label43");
        game.form.Click("Form1");
        // Taken just before the level-up click, so the gains are measured from this point.
        const auto before = game.form.State;
        game.NextDraws({{2, r}});
        game.form.Click("Form1");

        EXPECT_TRUE(game.Shown("Panel13"));
        EXPECT_FALSE(game.Shown("Image38"));
        EXPECT_EQ(game.Lines(), "ジェニファはＬＶが上がった。||");
        // Level rises by one and HP is filled; with draw 1, MaxHP rises by 4.
        EXPECT_EQ(game.form.State.Level, before.Level + 1);
        EXPECT_EQ(game.form.State.MaxHP, before.MaxHP + gains[r]);
        EXPECT_EQ(game.form.State.HP, game.form.State.MaxHP);
        EXPECT_EQ(game.form.State.KingdomStage, 1);
        EXPECT_EQ(game.form.State.BattleStep, battle_step::SentryLevelUp);
        EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));
        EXPECT_TRUE(game.PlacesShown().empty());
        // FieldMusic was started and stopped again within the click.
        EXPECT_EQ(game.music.State(Cue::FieldMusic).position, CuePosition::Start);

        // The next click is the sentry's scene: the place Panel24, Timer1 on and town music.
        game.form.Click("Form1");
        EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{"Panel24"});
        EXPECT_TRUE(game.window.TimerEnabled("Timer1"));
        EXPECT_TRUE(game.OnlyPlaying(Cue::TownMusic));
    }
}

TEST(SceneStepsTest, ACastleFoesDefeatGivesALevelThenTheCastle) {
    // Both castle foes give the same gains: 15 for draw 0 and 18 for draw 1.
    const std::int32_t gains[] = {15, 18};
    for (std::int32_t r = 0; r < 2; ++r) {
        for (const auto& foe : {scripted::DemonKingsHenchman, scripted::MysteriousMan}) {
            FieldGame game("Panel34");
            game.form.State.EnemyRank = 3;
            game.Meet(foe.enemy, foe.afterBattle);
            game.form.State.EnemyHP = 0;
            game.form.Click("Label44");
            game.form.Click("Form1");
            const auto maxHP = game.form.State.MaxHP;
            game.NextDraws({{2, r}});
            game.form.Click("Form1");
            EXPECT_EQ(game.form.State.MaxHP, maxHP + gains[r]);
            EXPECT_EQ(game.form.State.BattleStep, battle_step::CastleFoeLevelUp);
            EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));
            EXPECT_FALSE(game.Shown(foe.enemy.picture));

            // Their scene returns to Panel34 with field music.
            game.form.Click("Form1");
            EXPECT_EQ(game.PlacesShown(), std::vector<std::string>{"Panel34"});
            EXPECT_TRUE(game.OnlyPlaying(Cue::FieldMusic));
        }
    }
}

// The clicks are the same as for the scripted foes above, but the click that gave them a level
// starts the credits here instead.
TEST(SceneStepsTest, TheDemonKingsDefeatStartsTheCredits) {
    FieldGame game("Panel34");
    game.form.State.EnemyRank = 4;
    game.Meet(scripted::DemonKing.enemy, scripted::DemonKing.afterBattle);
    EXPECT_TRUE(game.Shown("Image48"));
    game.form.State.EnemyHP = 0;
    game.form.Click("Label43");
    game.form.Click("Form1");
    // Cleared just before that click, so the expected log holds only that click's calls.
    game.sound.calls.clear();
    game.form.Click("Form1");

    EXPECT_EQ(game.form.State.BattleStep, battle_step::Idle);
    EXPECT_FALSE(game.Shown("Panel2"));
    EXPECT_FALSE(game.Shown("Panel13"));
    EXPECT_FALSE(game.Shown("Image48"));
    EXPECT_TRUE(game.PlacesShown().empty());
    for (const auto credit : {"Label75", "Panel35", "Panel36", "Image51"}) EXPECT_TRUE(game.Shown(credit)) << credit;
    EXPECT_TRUE(game.window.TimerEnabled("Timer2"));
    // Image51 starts at the left edge, 0.
    EXPECT_EQ(game.window.Left("Image51"), 0);
    EXPECT_TRUE(game.OnlyPlaying(Cue::EndingMusic));
    // The field music was started by the battle's end and stopped at once.
    const std::vector<std::string> expected = {
        "stop BattleMusic", "rewind BattleMusic", "play FieldMusic",
        "stop FieldMusic",  "rewind FieldMusic",  "play EndingMusic",
    };
    EXPECT_EQ(game.sound.calls, expected);

    // The credits take no clicks.
    const auto before = game.Take();
    game.form.Click("Form1");
    EXPECT_EQ(game.Take(), before);
}

}  // namespace
}  // namespace mistrada
