/*
 * Drives both of the game's inns through one table of cases: each test builds an InnGame that
 * stands the tired hero (3 of 40 HP) inside an inn, clicks its stay or leave button and checks
 * money, hit points, their captions, the innkeeper's words and which music cue alone plays. A paid
 * night empties the price from Money, restores HP, switches to EventMusic and rewinds the town's
 * music; a night one short changes nothing but Memo5. DreamGame sets KingdomStage to 1 at the
 * wizard's inn, where the first paid night shows the dream instead, and only the following click
 * brings the morning, the rest and KingdomStage 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StoryFixture.h"
#include "support/WindowSnapshot.h"

namespace mistrada {
namespace {

using testing::StoryGame;
using testing::WindowSnapshot;

// Shared by the wizard's row and the dream tests, since the morning after the dream must read the
// same as any other morning there.
constexpr std::string_view kZemuriMorning =
    "「おはよう。よく眠れたかい？ここらのモンスターは強いから疲れたらまた来な。」";

// Both inns, as the table of cases sees them.
struct InnCase {
    std::string_view name;
    // The panel the inn is entered from and must be back in view after leaving.
    std::string_view town;
    std::string_view enter, stay, leave;
    std::string_view panel, portrait, speaker;
    // The exact charge of one night; the tests pay price, price - 1 and 2 * price + 1 to pin the
    // boundary.
    std::int32_t price;
    std::string_view welcome, refusal, morning;
};

// Order matters: DreamGame and TheTownInnNeverDreams take kInns[1] and kInns[0] by index.
const InnCase kInns[] = {
    {"town inn", "Panel4", "Button10", "Button11", "Button12", "Panel6", "Image9", "宿屋", 30,
     "「おやおや、ジェニファちゃんじゃないの。どうしたの？宿に泊まりに来たの？一泊30円だよ。」",
     "「だめだよ。お金が足りないよ。ジェニファちゃんはお金の計算できる？お金をためてから来なさい。」",
     "「毎度あり。ちゃんとゆっくり休めた？そう休めたんだね。これで冒険も再開できるね。がんばってきてね。また疲れたら泊まりにくるんだよ。」"},
    {"wizard's inn", "Panel24", "Button69", "Button71", "Button72", "Panel25", "Image14", "魔法使いゼムリ", 50,
     "「ようこそ、ホテルゼムリへ。一泊50円だよ。泊まって行くかい？ここだけの話、ここは他の宿屋とは違うよ。」",
     "「だめだめ。金が足りないよ。金のない奴は帰った帰った。」", kZemuriMorning},
};

// Standing inside the inn, tired, with the dream already dreamt: every
// paid night is an ordinary one.
struct InnGame : StoryGame {
    // KingdomStage 2 keeps the wizard's inn from dreaming; the captions are set to agree with
    // MaxHP and HP by hand, since the checks read both the state and the labels (Label11 shows
    // HP).
    explicit InnGame(const InnCase& inn) : StoryGame(inn.town, Cue::TownMusic) {
        form.State.KingdomStage = 2;
        form.State.MaxHP = 40;
        form.State.HP = 3;
        window.SetCaption("Label13", "40");
        window.SetCaption("Label11", "3");
        form.Click(inn.enter);
    }
};

TEST(InnTest, EnteringShowsTheInnkeeperAndHerWelcome) {
    for (const auto& inn : kInns) {
        SCOPED_TRACE(std::string(inn.name));
        InnGame game(inn);
        EXPECT_FALSE(game.Shown(inn.town));
        EXPECT_TRUE(game.Shown(inn.panel));
        EXPECT_TRUE(game.Shown(inn.portrait));
        const auto said = game.Said();
        ASSERT_TRUE(said);
        EXPECT_EQ(said->speaker, inn.speaker);
        EXPECT_EQ(said->speech, inn.welcome);
        EXPECT_TRUE(game.OnlyPlaying(Cue::TownMusic));
    }
}

TEST(InnTest, TheTownInnClearsTheWatchmanStillTalkingAtTheGate) {
    StoryGame game("Panel4", Cue::TownMusic);
    // The watchman's portrait is left up as if he were still talking at the gate; entering the
    // town inn must hide it and show the innkeeper's.
    game.window.ShowControl("Image13");
    game.form.Click("Button10");
    EXPECT_FALSE(game.Shown("Image13"));
    EXPECT_TRUE(game.Shown("Image9"));
}

TEST(InnTest, ANightPaidWithExactlyThePriceRestoresEveryHitPoint) {
    for (const auto& inn : kInns) {
        SCOPED_TRACE(std::string(inn.name));
        InnGame game(inn);
        // With Money equal to the price (30 or 50), the night leaves exactly 0 in both the state
        // and Label19, and HP rises from 3 to MaxHP 40.
        game.form.State.Money = inn.price;
        game.form.Click(inn.stay);

        EXPECT_EQ(game.form.State.Money, 0);
        EXPECT_EQ(game.window.Text("Label19"), "0");
        EXPECT_EQ(game.form.State.HP, 40);
        EXPECT_EQ(game.window.Text("Label11"), "40");
        EXPECT_EQ(game.Said().value().speech, inn.morning);
        EXPECT_EQ(game.Said().value().speaker, inn.speaker);
        EXPECT_TRUE(game.Shown(inn.panel));
        EXPECT_TRUE(game.Shown(inn.portrait));
        // The night's music starts from the top; the town's is stopped and
        // rewound for when the hero walks out again.
        EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));
        EXPECT_EQ(game.music.State(Cue::TownMusic).position, CuePosition::Start);
        // An ordinary night leaves BattleStep at 100; the dream below leaves it at 8.
        EXPECT_EQ(game.form.State.BattleStep, 100);
    }
}

TEST(InnTest, OneShortRefusesAndChangesNothingButTheWords) {
    for (const auto& inn : kInns) {
        SCOPED_TRACE(std::string(inn.name));
        InnGame game(inn);
        game.form.State.Money = inn.price - 1;
        const GameState state = game.form.State;
        // State, window and sound calls are captured before the click, so afterwards Memo5 must be
        // the only control that changed and no sound call may be added.
        const WindowSnapshot window(game.window);
        const auto calls = game.sound.calls;

        game.form.Click(inn.stay);

        EXPECT_EQ(game.Said().value().speaker, inn.speaker);
        EXPECT_EQ(game.Said().value().speech, inn.refusal);
        EXPECT_EQ(game.form.State, state);
        EXPECT_EQ(WindowSnapshot(game.window).ChangesFrom(window), std::vector<std::string>{"Memo5"});
        EXPECT_EQ(game.sound.calls, calls);
    }
}

TEST(InnTest, LeavingAfterANightBringsTheTownMusicBack) {
    for (const auto& inn : kInns) {
        SCOPED_TRACE(std::string(inn.name));
        InnGame game(inn);
        game.form.State.Money = 100;
        game.form.Click(inn.stay);
        game.form.Click(inn.leave);
        EXPECT_TRUE(game.Shown(inn.town));
        for (auto gone : {inn.panel, inn.portrait, std::string_view("Memo5")}) EXPECT_FALSE(game.Shown(gone)) << gone;
        EXPECT_TRUE(game.OnlyPlaying(Cue::TownMusic));
        EXPECT_EQ(game.music.State(Cue::EventMusic).position, CuePosition::Start);
    }
}

// The switch is made on every exit; with the town's music still playing it
// simply goes on, unbroken.
TEST(InnTest, LeavingWithoutStayingLeavesTheTownMusicUnbroken) {
    for (const auto& inn : kInns) {
        SCOPED_TRACE(std::string(inn.name));
        InnGame game(inn);
        const auto calls = game.sound.calls;
        game.form.Click(inn.leave);
        EXPECT_TRUE(game.Shown(inn.town));
        EXPECT_FALSE(game.Shown(inn.panel));
        EXPECT_EQ(game.sound.calls, calls);
        EXPECT_TRUE(game.OnlyPlaying(Cue::TownMusic));
    }
}

// A second night in a row: the fanfare that is still playing goes on.
TEST(InnTest, ASecondNightWhileTheFanfarePlaysTakesTheMoneyAgain) {
    for (const auto& inn : kInns) {
        SCOPED_TRACE(std::string(inn.name));
        InnGame game(inn);
        // 61 or 101: two nights leave exactly 1; HP is dropped to 1 between them so the second
        // night must heal again while the event music already playing continues.
        game.form.State.Money = 2 * inn.price + 1;
        game.form.Click(inn.stay);
        game.form.State.HP = 1;
        game.form.Click(inn.stay);
        EXPECT_EQ(game.form.State.Money, 1);
        EXPECT_EQ(game.form.State.HP, 40);
        EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));
    }
}

// --- the dream at the wizard's inn ---

// Just let into the phantom kingdom: the sentry is beaten, no dream yet.
struct DreamGame : InnGame {
    // Money 75 pays the wizard's 50 and leaves 25, the value the morning must show.
    DreamGame() : InnGame(kInns[1]) {
        form.State.KingdomStage = 1;
        form.State.Money = 75;
    }
};

TEST(InnTest, TheFirstPaidNightAfterTheSentryBringsTheDream) {
    DreamGame game;
    const std::string moneyShown = game.window.Text("Label19");
    game.form.Click("Button71");

    // The dream takes the money at once (75 to 25) but leaves Label19 at its old caption, HP at 3
    // and KingdomStage at 1; all of these change only with the next click.
    EXPECT_EQ(game.form.State.BattleStep, 8);
    EXPECT_EQ(game.form.State.Money, 25);
    for (auto gone : {"Panel25", "Memo5", "Image14"}) EXPECT_FALSE(game.Shown(gone)) << gone;
    EXPECT_TRUE(game.Shown("Image50"));
    EXPECT_TRUE(game.Shown("Panel13"));
    EXPECT_EQ(game.Lines(), "ジェニファは夢を見た。|一人の男が現れ、今すぐオニオンの街に帰れ！！|夢の中の男はそう言って消えた。");
    // The night is silent, and the hero is not yet rested.
    for (const auto& info : kCues) EXPECT_FALSE(game.Playing(info.cue)) << info.name;
    EXPECT_EQ(game.music.State(Cue::TownMusic).position, CuePosition::Start);
    EXPECT_EQ(game.form.State.HP, 3);
    EXPECT_EQ(game.window.Text("Label11"), "3");
    EXPECT_EQ(game.window.Text("Label19"), moneyShown);
    EXPECT_EQ(game.form.State.KingdomStage, 1);
}

TEST(InnTest, TheClickAfterTheDreamIsTheMorning) {
    // The panel, a label on it and the form itself each end the dream alike.
    for (auto where : {"Panel13", "Label36", "Form1"}) {
        SCOPED_TRACE(where);
        DreamGame game;
        game.form.Click("Button71");
        game.form.Click(where);

        EXPECT_EQ(game.form.State.BattleStep, 100);
        EXPECT_EQ(game.form.State.KingdomStage, 2);
        EXPECT_FALSE(game.Shown("Panel13"));
        EXPECT_FALSE(game.Shown("Image50"));
        for (auto back : {"Panel25", "Memo5", "Image14"}) EXPECT_TRUE(game.Shown(back)) << back;
        EXPECT_EQ(game.form.State.HP, 40);
        EXPECT_EQ(game.window.Text("Label11"), "40");
        EXPECT_EQ(game.window.Text("Label19"), "25");
        EXPECT_EQ(game.Said().value().speaker, "魔法使いゼムリ");
        EXPECT_EQ(game.Said().value().speech, kZemuriMorning);
        EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));

        // Out of the inn, the kingdom's music is back.
        game.form.Click("Button72");
        EXPECT_TRUE(game.Shown("Panel24"));
        EXPECT_TRUE(game.OnlyPlaying(Cue::TownMusic));
    }
}

TEST(InnTest, AfterTheDreamEveryNightIsAnOrdinaryOne) {
    // After the morning KingdomStage is 2, so the second paid night is ordinary: 50 down to 0,
    // BattleStep 100 and no dream image.
    DreamGame game;
    game.form.Click("Button71");
    game.form.Click("Panel13");
    game.form.State.HP = 5;
    game.form.State.Money = 50;
    game.form.Click("Button71");
    EXPECT_EQ(game.form.State.BattleStep, 100);
    EXPECT_EQ(game.form.State.Money, 0);
    EXPECT_EQ(game.form.State.HP, 40);
    EXPECT_FALSE(game.Shown("Image50"));
    EXPECT_EQ(game.Said().value().speech, kZemuriMorning);
}

// Without the money there is neither dream nor rest.
TEST(InnTest, NoMoneyNoDream) {
    DreamGame game;
    // 49 is one short of the wizard's 50: the refusal comes, and neither dream nor KingdomStage 2
    // follows.
    game.form.State.Money = 49;
    game.form.Click("Button71");
    EXPECT_EQ(game.form.State.BattleStep, 100);
    EXPECT_EQ(game.form.State.KingdomStage, 1);
    EXPECT_FALSE(game.Shown("Image50"));
    EXPECT_FALSE(game.Shown("Panel13"));
    EXPECT_EQ(game.Said().value().speech, "「だめだめ。金が足りないよ。金のない奴は帰った帰った。」");
    EXPECT_TRUE(game.OnlyPlaying(Cue::TownMusic));
}

// The town's inn knows nothing of dreams.
TEST(InnTest, TheTownInnNeverDreams) {
    InnGame game(kInns[0]);
    // KingdomStage 1 with exactly 30 still gives an ordinary night at the town inn: full HP,
    // BattleStep 100 and no dream image.
    game.form.State.KingdomStage = 1;
    game.form.State.Money = 30;
    game.form.Click("Button11");
    EXPECT_EQ(game.form.State.BattleStep, 100);
    EXPECT_EQ(game.form.State.KingdomStage, 1);
    EXPECT_FALSE(game.Shown("Image50"));
    EXPECT_EQ(game.form.State.HP, 40);
}

}  // namespace
}  // namespace mistrada
