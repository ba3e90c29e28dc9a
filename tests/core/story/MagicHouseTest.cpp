/*
 * Checks the magic house on Panel28, where four speakers on Button73 to Button76 answer by
 * WizardQuest, KeyQuest and PrincessQuest. The ultimate wizard first moves WizardQuest from 1 to 2
 * with a promise. At 2 he powers the hero up: a drawn gain to Level and MaxHP, new skills, a new
 * title and the message panel. That panel's click sets WizardQuest to 3 and returns to the house
 * with town music. Rokuta gives the key errand only once PrincessQuest is 2. HouseGame sets the
 * kingdom flags and enables Timer1.
 */
#include <gtest/gtest.h>

#include "support/StoryFixture.h"

namespace mistrada {
namespace {

using testing::ClockDrawing;
using testing::StoryGame;

struct HouseGame : StoryGame {
    HouseGame() : StoryGame("Panel28", Cue::TownMusic) {
        form.State.KingdomStage = 2;
        form.State.EnemyRank = 1;
        window.SetTimerEnabled("Timer1", true);
    }
};

// Every portrait a speaker here can bring up. Tests show all of them first, so hiding is checked
// rather than assumed.
constexpr std::string_view kHousePortraits[] = {"Image14", "Image16", "Image40", "Image41"};

// Each speaker comes forward and the others step back.
TEST(MagicHouseTest, EachSpeakerShowsOnlyHisOwnPortrait) {
    // Each button paired with the one portrait it should leave visible.
    const std::pair<std::string_view, std::string_view> speakers[] = {
        {"Button73", "Image14"}, {"Button74", "Image41"}, {"Button75", "Image16"}, {"Button76", "Image40"}};
    for (const auto& [button, portrait] : speakers) {
        HouseGame game;
        game.form.State.WizardQuest = 3;
        for (auto name : kHousePortraits) game.window.ShowControl(name);
        // WizardQuest 3 keeps the wizard's click to a plain talk, so this test checks only
        // portraits.
        game.form.Click(button);
        for (auto name : kHousePortraits)
            EXPECT_EQ(game.Shown(name), name == portrait) << button << " " << name;
        EXPECT_TRUE(game.Shown("Memo5"));
    }
}

// A wizard talk case: starting WizardQuest, expected line, and WizardQuest afterwards.
struct TalkCase {
    std::int32_t wizardQuest;
    std::string_view speech;
    std::int32_t wizardQuestAfter;
};

TEST(MagicHouseTest, TheUltimateWizardPromisesOnlyAfterMyorukasStep) {
    // WizardQuest 2 has no row because that value triggers the power-up, which is tested
    // separately.
    const TalkCase cases[] = {
        {0, "「！！！お主はまさか！？ジェニファでは！大事なことを話すから、あとでまたおいで。」", 0},
        {1,
         "「今のお主には大魔王を倒すことは出来ないだろう。私がお主にすべての力を授けよう。もう一度私に話しかけなさい。」",
         2},
        {3, "「私にできることはすべてやった。あとはお主自身じゃ。頑張りなさい。」", 3},
    };
    for (const TalkCase& c : cases) {
        HouseGame game;
        game.form.State.WizardQuest = c.wizardQuest;
        GameState expected = game.form.State;
        expected.WizardQuest = c.wizardQuestAfter;
        game.form.Click("Button73");
        ASSERT_TRUE(game.Said());
        EXPECT_EQ(game.Said()->speaker, "究極の魔法使い");
        EXPECT_EQ(game.Said()->speech, c.speech) << c.wizardQuest;
        EXPECT_EQ(game.form.State, expected) << c.wizardQuest;
        EXPECT_TRUE(game.Shown("Panel28"));
    }
}

TEST(MagicHouseTest, ThePowerUpMakesTheSwordsmanAHero) {
    // Gain per draw. Level 5 and MaxHP 30 become Level 6 and 42 or 46, with HP 7 refilled to
    // match.
    const std::int32_t gainByDraw[] = {12, 16};
    for (std::int32_t r = 0; r < 2; ++r) {
        HouseGame game;
        game.clock.Set(ClockDrawing(2, r, 30'000'000));
        game.form.State.WizardQuest = 2;
        game.form.State.Level = 5;
        game.form.State.MaxHP = 30;
        game.form.State.HP = 7;
        // EnemyRank starts at 0, so the expected 1 shows that the power-up sets it rather than
        // keeps it.
        game.form.State.EnemyRank = 0;
        // Memo5 gets marker text so it can be checked unchanged after the click.
        game.window.SetMemoText("Memo5", "as the last talk left it");
        game.form.Click("Button73");
        const std::int32_t gain = gainByDraw[r];
        EXPECT_EQ(game.form.State.Level, 6);
        EXPECT_EQ(game.form.State.Roll, gain);
        EXPECT_EQ(game.form.State.MaxHP, 30 + gain);
        EXPECT_EQ(game.form.State.HP, 30 + gain);
        EXPECT_EQ(game.form.State.SkillsLearned, 1);
        EXPECT_EQ(game.form.State.EnemyRank, 1);
        EXPECT_EQ(game.form.State.BattleStep, 9);
        EXPECT_EQ(game.form.State.WizardQuest, 2);  // the message panel's click finishes it
        EXPECT_EQ(game.window.Text("Label15"), "6");
        EXPECT_EQ(game.window.Text("Label13"), std::to_string(30 + gain));
        EXPECT_EQ(game.window.Text("Label11"), std::to_string(30 + gain));
        EXPECT_EQ(game.window.Text("Label9"), "勇者　ジェニファ");
        EXPECT_EQ(game.Lines(), "ジェニファは究極にパワーアップした。|力がみなぎってくる。|");
        EXPECT_EQ(game.window.Text("Memo5"), "as the last talk left it");  // he says nothing
        for (auto name : {"Panel13", "Image14", "Image42"}) EXPECT_TRUE(game.Shown(name)) << name;
        for (auto name : {"Panel28", "Memo5", "Image2"}) EXPECT_FALSE(game.Shown(name)) << name;
        // The two spells wait in the skill menu; the others are still to be learned.
        EXPECT_TRUE(game.window.IsVisible("Label62"));
        EXPECT_TRUE(game.window.IsVisible("Label63"));
        EXPECT_FALSE(game.window.IsVisible("Label65"));
        EXPECT_FALSE(game.window.IsVisible("Label76"));
        EXPECT_TRUE(game.OnlyPlaying(Cue::EventMusic));
    }
}

// Promise, power-up, the message panel's click: one level in all, and from
// then on he has done all he can.
TEST(MagicHouseTest, ThePowerUpHappensOnce) {
    // From WizardQuest 1, the first click promises and the second powers up. Level 2 then means
    // exactly one raise, and the panel click finishes the quest.
    HouseGame game;
    game.form.State.WizardQuest = 1;
    game.form.Click("Button73");
    game.form.Click("Button73");
    EXPECT_EQ(game.form.State.Level, 2);
    game.form.Click("Panel13");
    EXPECT_EQ(game.form.State.WizardQuest, 3);
    EXPECT_EQ(game.form.State.BattleStep, 100);
    EXPECT_TRUE(game.Shown("Panel28"));
    EXPECT_TRUE(game.OnlyPlaying(Cue::TownMusic));
    ASSERT_TRUE(game.Said());
    EXPECT_EQ(game.Said()->speech,
              "「これでお主も一人前じゃ。特技として魔法も使えるようになったから戦闘も有利じゃろう。」");
    game.form.Click("Button73");
    EXPECT_EQ(game.Said()->speech, "「私にできることはすべてやった。あとはお主自身じゃ。頑張りなさい。」");
    EXPECT_EQ(game.form.State.Level, 2);
    EXPECT_TRUE(game.Shown("Panel28"));
}

TEST(MagicHouseTest, RokutaGivesTheKeyErrandOnlyAfterThePrincess) {
    struct RokutaCase {
        std::int32_t keyQuest, princessQuest;
        std::string_view speech;
        std::int32_t keyQuestAfter;
    };
    // PrincessQuest rises to 2 with KeyQuest 0, then KeyQuest 1 and 2 follow. Only KeyQuest 0 with
    // PrincessQuest 2 moves to 1.
    const RokutaCase cases[] = {
        {0, 0,
         "「私は迷いの森の管理人のロクタという者です。迷いの森は今、魔物がいるのでここに避難しました。」", 0},
        {0, 1,
         "「私は迷いの森の管理人のロクタという者です。迷いの森は今、魔物がいるのでここに避難しました。」", 0},
        {0, 2,
         "「光の扉のカギは迷いの森のどこかにあります。あなたなら見つけることができるでょう。頑張って下さい。」",
         1},
        {1, 2,
         "「光の扉のカギは迷いの森のどこかにあります。あなたなら見つけることができるでょう。頑張って下さい。」",
         1},  // asked again before the find
        {2, 2, "「さすが私が見込んだだけはありました。それがまさしく魔界へ通じる光の扉のカギです。」", 2},
    };
    for (const RokutaCase& c : cases) {
        HouseGame game;
        game.form.State.WizardQuest = 3;
        game.form.State.KeyQuest = c.keyQuest;
        game.form.State.PrincessQuest = c.princessQuest;
        GameState expected = game.form.State;
        expected.KeyQuest = c.keyQuestAfter;
        game.form.Click("Button74");
        ASSERT_TRUE(game.Said());
        EXPECT_EQ(game.Said()->speaker, "ロクタ先生");
        EXPECT_EQ(game.Said()->speech, c.speech) << c.keyQuest << "/" << c.princessQuest;
        EXPECT_EQ(game.form.State, expected) << c.keyQuest << "/" << c.princessQuest;
    }
}

TEST(MagicHouseTest, TheMysteriousManHintsAtTheInn) {
    HouseGame game;
    const GameState before = game.form.State;
    game.form.Click("Button75");
    ASSERT_TRUE(game.Said());
    EXPECT_EQ(game.Said()->speaker, "謎の男");
    EXPECT_EQ(game.Said()->speech, "「一度、魔法使いの宿屋に泊まってみな。とっても寝心地かいいんだぜ。」");
    EXPECT_EQ(game.form.State, before);
}

TEST(MagicHouseTest, TheGreatDoctorConfessesMoreOnceMyorukaHasSpoken) {
    // Any WizardQuest from 1 up selects the second confession, and neither line touches state.
    for (std::int32_t wizardQuest = 0; wizardQuest <= 3; ++wizardQuest) {
        HouseGame game;
        game.form.State.WizardQuest = wizardQuest;
        const GameState before = game.form.State;
        game.form.Click("Button76");
        ASSERT_TRUE(game.Said());
        EXPECT_EQ(game.Said()->speaker, "偉大な博士");
        EXPECT_EQ(
            game.Said()->speech,
            wizardQuest == 0
                ? "「私が大魔王の生みの親です。私が変な実験をしていたから悪いんです。どおかお許し下さい。"
                : "「昔の人々はｺﾞｷﾌﾞﾘが嫌いでした。そこで私がｺﾞｷﾌﾞﾘをｴｻとする蛙を研究で作ったのです。しかし、ヌボラさんが一匹の蛙に塩をかけてしまい突然変異で大魔王が誕生しました。")
            << wizardQuest;
        EXPECT_EQ(game.form.State, before);
    }
}

}  // namespace
}  // namespace mistrada
