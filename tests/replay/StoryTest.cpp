// The story's main path, from the title to the first opening of the door of
// light, played by the replay driver from scripts/story.replay. The
// script's header says which draw each clock gives; every figure below
// follows from those draws.
#include <gtest/gtest.h>

#include "ReplayScript.h"

namespace mistrada {
namespace {

using namespace replay_testing;

// Where the story stands at one dump of the script.
struct Milestone {
    std::string_view what;
    std::string_view panel;  // the one place, box or message panel shown
    std::string_view music;
    std::int32_t eggQuest, springBathed, gatePassed, kingdomStage;
    std::int32_t wizardQuest, princessQuest, keyQuest, demonRealmOpen;
    std::int32_t money, level, maxHP, enemyRank;
    bool colourCycle;
};

// After the music: EggQuest, SpringBathed, GatePassed, KingdomStage |
// WizardQuest, PrincessQuest, KeyQuest, DemonRealmOpen | Money, Level,
// MaxHP, EnemyRank | the colour cycle running.
constexpr Milestone kMilestones[] = {
    {"the quest taken", "Panel9", "FieldMusic", 0, 0, 0, 0, 0, 0, 0, 0, 40, 1, 10, 0, false},
    {"the fishmonger met", "Panel11", "FieldMusic", 1, 0, 0, 0, 0, 0, 0, 0, 40, 1, 10, 0, false},
    {"the god of the ruins asks", "Panel9", "FieldMusic", 2, 0, 0, 0, 0, 0, 0, 0, 40, 1, 10, 0, false},
    {"the egg taken", "Panel11", "FieldMusic", 3, 0, 0, 0, 0, 0, 0, 0, 40, 1, 10, 0, false},
    {"the first bath", "Panel13", "EventMusic", 3, 1, 0, 0, 0, 0, 0, 0, 40, 2, 14, 0, false},
    {"the gate pass", "Panel10", "FieldMusic", 4, 1, 0, 0, 0, 0, 0, 0, 40, 2, 14, 0, false},
    {"through the gate", "Panel13", "EventMusic", 4, 1, 0, 0, 0, 0, 0, 0, 40, 3, 20, 1, false},
    {"the sentry's question", "Panel23", "FieldMusic", 4, 1, 1, 0, 0, 0, 0, 0, 40, 3, 20, 1, false},
    {"the sentry beaten", "Panel13", "EventMusic", 4, 1, 1, 1, 0, 0, 0, 0, 68, 4, 24, 1, false},
    {"in the phantom kingdom", "Panel24", "TownMusic", 4, 1, 1, 1, 0, 0, 0, 0, 68, 4, 24, 1, true},
    {"the morning after the dream", "Panel24", "TownMusic", 4, 1, 1, 2, 0, 0, 0, 0, 18, 4, 24, 1, true},
    {"ミョルカ's step", "Panel9", "FieldMusic", 4, 1, 1, 2, 1, 0, 0, 0, 18, 4, 24, 0, false},
    {"the power-up", "Panel13", "EventMusic", 4, 1, 1, 2, 2, 0, 0, 0, 18, 5, 40, 1, true},
    {"the commander's news", "Panel24", "TownMusic", 4, 1, 1, 2, 3, 1, 0, 0, 18, 5, 40, 1, true},
    {"ロクタ先生's errand", "Panel24", "TownMusic", 4, 1, 1, 2, 3, 2, 1, 0, 18, 5, 40, 1, true},
    {"the key found", "Panel22", "FieldMusic", 4, 1, 1, 2, 3, 2, 2, 0, 18, 5, 40, 1, false},
    {"the door of light opened", "Panel13", "EventMusic", 4, 1, 1, 2, 3, 2, 2, 0, 18, 6, 48, 2, false},
    {"in the demon realm", "Panel31", "FieldMusic", 4, 1, 1, 2, 3, 2, 2, 1, 18, 6, 48, 2, false},
};

// Every place of the right-hand column, the two boxes and the message panel.
constexpr std::string_view kWhereabouts[] = {"Panel3",  "Panel4",  "Panel5",  "Panel6",  "Panel7",  "Panel9",
                                             "Panel10", "Panel11", "Panel14", "Panel15", "Panel16", "Panel17",
                                             "Panel18", "Panel19", "Panel20", "Panel21", "Panel22", "Panel24",
                                             "Panel25", "Panel28", "Panel29", "Panel30", "Panel31", "Panel32",
                                             "Panel33", "Panel34", "Panel8",  "Panel23", "Panel13"};

// Plays the script once for the whole suite, in SetUpTestSuite, and every test reads the same
// shared dumps rather than replaying the story itself.
class StoryTest : public ::testing::Test {
protected:
    // The replay is kept behind a static pointer because it has to outlive each test object, and
    // TearDownTestSuite frees it once all the tests have run.
    static void SetUpTestSuite() { played_ = new Played(Play("story.replay")); }
    static void TearDownTestSuite() { delete played_; }
    // Uses at(), so asking for a dump past those the replay produced throws rather than reading
    // beyond the vector; Dump(17) needs all 18 dumps.
    static const QJsonObject& Dump(std::size_t i) { return played_->dumps.at(i); }
    static Played* played_;
};
Played* StoryTest::played_ = nullptr;

// A nonzero status prints the replay's error text, and the dump count must equal the 18
// milestones, one dump for each.
TEST_F(StoryTest, ThePathIsPlayedToItsEnd) {
    EXPECT_EQ(played_->status, 0) << played_->errors;
    EXPECT_EQ(played_->dumps.size(), std::size(kMilestones));
}

TEST_F(StoryTest, EachMilestoneStandsWhereTheStoryHasGot) {
    // ASSERT rather than EXPECT, so a short replay ends this test before Dump(i) would throw for a
    // dump that is not there.
    ASSERT_EQ(played_->dumps.size(), std::size(kMilestones));
    for (std::size_t i = 0; i < std::size(kMilestones); ++i) {
        const Milestone& m = kMilestones[i];
        const QJsonObject& d = Dump(i);
        // Failures are numbered from 1, so "dump 5: the first bath" refers to kMilestones[4].
        SCOPED_TRACE(testing::Message() << "dump " << i + 1 << ": " << m.what);
        // Exactly one of the whereabouts is shown at each milestone; at dump 1, for example,
        // Panel9 must be visible and the other 28 hidden.
        for (std::string_view panel : kWhereabouts) EXPECT_EQ(Shown(d, panel), panel == m.panel) << panel;
        // Each milestone names a single cue, and the dump's music must equal it.
        EXPECT_EQ(Music(d), m.music);
        // The story variables are compared by their names in the record, one field of the
        // milestone each.
        EXPECT_EQ(Var(d, "EggQuest"), m.eggQuest);
        EXPECT_EQ(Var(d, "SpringBathed"), m.springBathed);
        EXPECT_EQ(Var(d, "GatePassed"), m.gatePassed);
        EXPECT_EQ(Var(d, "KingdomStage"), m.kingdomStage);
        EXPECT_EQ(Var(d, "WizardQuest"), m.wizardQuest);
        EXPECT_EQ(Var(d, "PrincessQuest"), m.princessQuest);
        EXPECT_EQ(Var(d, "KeyQuest"), m.keyQuest);
        EXPECT_EQ(Var(d, "DemonRealmOpen"), m.demonRealmOpen);
        EXPECT_EQ(Var(d, "Money"), m.money);
        EXPECT_EQ(Var(d, "Level"), m.level);
        EXPECT_EQ(Var(d, "MaxHP"), m.maxHP);
        EXPECT_EQ(Var(d, "HP"), m.maxHP);  // every milestone comes rested or levelled up
        EXPECT_EQ(Var(d, "EnemyRank"), m.enemyRank);
        EXPECT_EQ(TimerOn(d, "Timer1"), m.colourCycle);
        // The status panel says what the record holds.
        EXPECT_EQ(Text(d, "Label19"), std::to_string(m.money));
        // Like Label19 with Money, these labels must hold the decimal text of Level and MaxHP,
        // such as "5" and "40" after the power-up.
        EXPECT_EQ(Text(d, "Label15"), std::to_string(m.level));
        EXPECT_EQ(Text(d, "Label13"), std::to_string(m.maxHP));
        // The window colour is fixed only while Timer1 is off; while the cycle runs, the colour
        // depends on how many ticks have passed, so it is not checked here.
        if (!m.colourCycle) {
            EXPECT_EQ(WindowColourOf(d), "#000000");
        }
    }
}

// Covers dumps 1 and 2: before the fishmonger is met only Button2 shows, and after that only
// Button42 does.
TEST_F(StoryTest, TheFishmongerSeatsTheGodInTheTavern) {
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Visible(Dump(i), "Button42"), i == 1) << i + 1;
        EXPECT_EQ(Visible(Dump(i), "Button2"), i == 0) << i + 1;
    }
}

// Lines joins the panel's three lines with "|", so levelUp + "||" means the announcement on the
// top line and two empty lines below it. Indices 4, 6, 8, 12 and 16 are the milestones where Level
// rises: 1→2, 2→3, 3→4, 4→5 and 5→6.
TEST_F(StoryTest, TheLevelUpsAreAnnouncedOnTheMessagePanel) {
    const std::string levelUp = "ジェニファはＬＶが上がった。";
    EXPECT_EQ(Lines(Dump(4)), "ジェニファは黄金の泉につかった。|" + levelUp + "|");
    EXPECT_EQ(Lines(Dump(6)), levelUp + "||");
    EXPECT_EQ(Lines(Dump(8)), levelUp + "||");
    EXPECT_EQ(Lines(Dump(12)), "ジェニファは究極にパワーアップした。|力がみなぎってくる。|");
    EXPECT_EQ(Lines(Dump(16)), levelUp + "||");
}

TEST_F(StoryTest, TheSentryAsksBeforeHeFights) {
    // Index 7 is "the sentry's question", the dump where Panel23 is shown.
    const QJsonObject& d = Dump(7);
    for (auto name : {"Image13", "Memo5", "Button65", "Button66"}) EXPECT_TRUE(Shown(d, name)) << name;
    const std::string memo = Text(d, "Memo5");
    EXPECT_TRUE(memo.starts_with("番兵")) << memo;
    EXPECT_TRUE(memo.ends_with(
        "「なんだ、お前は！ここは神聖な幻の王国だ。関係ない奴は来るな。早く帰らないと痛い目に会うぞ！！」"))
        << memo;
}

TEST_F(StoryTest, TheKingdomsColoursRunOnlyInsideIt) {
    // Index 9 is the entry into the kingdom, with the cycle on. Indices 11 and 17 have the cycle
    // off, so the colour is back to black.
    EXPECT_EQ(WindowColourOf(Dump(9)), "#ff0000");  // one tick after coming in
    EXPECT_EQ(WindowColourOf(Dump(11)), "#000000");
    EXPECT_EQ(WindowColourOf(Dump(17)), "#000000");
}

TEST_F(StoryTest, ThePowerUpMakesTheSwordsmanAHeroForGood) {
    // Indices 12, 13 and 17 are the power-up, the commander's news and the demon realm, so the
    // hero's title and images hold from the power-up on.
    for (std::size_t i : {12u, 13u, 17u}) {
        const QJsonObject& d = Dump(i);
        EXPECT_EQ(Text(d, "Label9"), "勇者　ジェニファ") << i + 1;
        EXPECT_TRUE(Shown(d, "Image42")) << i + 1;
        EXPECT_FALSE(Shown(d, "Image2")) << i + 1;
        EXPECT_TRUE(Visible(d, "Label62")) << i + 1;
        EXPECT_TRUE(Visible(d, "Label63")) << i + 1;
        EXPECT_EQ(Var(d, "SkillsLearned"), 1) << i + 1;
    }
    // Index 11 is the milestone just before the power-up, where the title is still the
    // swordsman's.
    EXPECT_EQ(Text(Dump(11), "Label9"), "剣士　ジェニファ");
}

}  // namespace
}  // namespace mistrada
