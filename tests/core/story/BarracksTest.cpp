/*
 * Plays the barracks conversations on Panel30 and checks the speaker, speech, portrait and story
 * values each talk leaves. Each BarracksCase sets the story values before the click with given,
 * and uses after to apply the change expected to the copy that the result is compared with. Two
 * more tests follow the kamikaze captain's lesson into the skill menu.
 */
#include <gtest/gtest.h>

#include "support/StoryFixture.h"

namespace mistrada {
namespace {

using testing::StoryGame;

// Starts the story at the barracks panel with the town music, at KingdomStage 2.
struct BarracksGame : StoryGame {
    BarracksGame() : StoryGame("Panel30", Cue::TownMusic) { form.State.KingdomStage = 2; }
};

// One talk in the barracks: the story values before, what is said, the
// values after.
struct BarracksCase {
    std::string_view button;
    std::string_view speaker;
    std::string_view portrait;
    // Sets up the story values a row needs before the click.
    void (*given)(GameState&);
    std::string_view speech;
    // Applied to a copy of the state before the click to get the state expected after it; Nothing
    // means no field may change.
    void (*after)(GameState&);
};

// No-op for rows that need no setup or expect no change.
void Nothing(GameState&) {}

TEST(BarracksTest, EachSoldierSpeaksByTheStory) {
    // For the commander, with WizardQuest at 3, PrincessQuest 0 gives the princess's news and sets
    // it to 1, 1 goes back to the recruit line and 2 gives the line about her fiancé.
    const BarracksCase cases[] = {
        // The kamikaze captain teaches his technique once, after ヌボラサンダー.
        {"Button82", "特攻隊長", "Image13", Nothing, "「迷いの森にはあまり近づかない方がいいと思います。」",
         Nothing},
        {"Button82", "特攻隊長", "Image13", [](GameState& s) { s.ThunderLearned = 1; },
         "「そんな君に私の得意技を教えてあげよう。」", [](GameState& s) { s.EyePokeLearned = 1; }},
        {"Button82", "特攻隊長", "Image13",
         [](GameState& s) {
             s.ThunderLearned = 1;
             s.EyePokeLearned = 1;
         },
         "「大魔王の正体はカエルだ。気楽に戦え！！」", Nothing},
        // The commander carries the princess's news only to the wizard's hero.
        {"Button83", "指揮官", "Image13", [](GameState& s) { s.WizardQuest = 2; },
         "「特殊部隊に入った新人の若いのはなかなか腕がよくて頼りになるね。君も部隊に加入すれば？」", Nothing},
        {"Button83", "指揮官", "Image13", [](GameState& s) { s.WizardQuest = 3; },
         "「ドラゴン城から伝報がきたらしいが姫がジェニファ殿を探してたらしいよ。」",
         [](GameState& s) { s.PrincessQuest = 1; }},
        {"Button83", "指揮官", "Image13",
         [](GameState& s) {
             s.WizardQuest = 3;
             s.PrincessQuest = 1;
         },
         "「特殊部隊に入った新人の若いのはなかなか腕がよくて頼りになるね。君も部隊に加入すれば？」", Nothing},
        {"Button83", "指揮官", "Image13",
         [](GameState& s) {
             s.WizardQuest = 3;
             s.PrincessQuest = 2;
         },
         "「姫の婚約者はここの特殊部隊の隊長を務めていました。光の扉のカギを探してまさかあんなことになるなんて。」",
         Nothing},
        // The wandering swordsman, now a soldier here.
        {"Button84", "サスライの剣士", "Image5", Nothing,
         "「よお、また会ったな。最近ここの兵隊に入隊したんだ。給料もよくてなかなかいいぜ。」", Nothing},
        {"Button84", "サスライの剣士", "Image5", [](GameState& s) { s.WizardQuest = 1; },
         "「お金を貯めるなら迷いの森がお勧めかな。とにかく金を集めろ。それが勝利の秘訣だ。」", Nothing},
        {"Button84", "サスライの剣士", "Image5", [](GameState& s) { s.WizardQuest = 2; },
         "「お金を貯めるなら迷いの森がお勧めかな。とにかく金を集めろ。それが勝利の秘訣だ。」", Nothing},
        {"Button84", "サスライの剣士", "Image5", [](GameState& s) { s.WizardQuest = 3; },
         "「一緒に旅に行きたいと言いたいところだがこのゲームの容量上、仲間として旅に出ることはできねえな。悪く思うなよ。」",
         Nothing},
        {"Button86", "軍師", "Image14", Nothing,
         "「大魔王は魔界という所に住んでいます。そこから次々に魔物をドラゴン大陸に送り出しているのです。」",
         Nothing},
    };
    // The row number starts at 1 and is printed with each failure to name the case that failed.
    int row = 0;
    for (const BarracksCase& c : cases) {
        ++row;
        BarracksGame game;
        c.given(game.form.State);
        GameState expected = game.form.State;
        c.after(expected);
        // All three portraits are shown first, so the check below proves that the click hides
        // every one except the speaker's.
        for (auto name : {"Image5", "Image13", "Image14"}) game.window.ShowControl(name);
        game.form.Click(c.button);
        ASSERT_TRUE(game.Said()) << "row " << row;
        EXPECT_EQ(game.Said()->speaker, c.speaker) << "row " << row;
        EXPECT_EQ(game.Said()->speech, c.speech) << "row " << row;
        EXPECT_EQ(game.form.State, expected) << "row " << row;
        for (auto name : {"Image5", "Image13", "Image14"}) {
            EXPECT_EQ(game.Shown(name), name == c.portrait) << "row " << row << " " << name;
        }
        EXPECT_TRUE(game.Shown("Memo5"));
        EXPECT_TRUE(game.Shown("Panel30"));
    }
}

// The first talk adds Label76 to the spells already shown; the second gives the frog line and
// takes none of the four away.
TEST(BarracksTest, TheCaptainsTechniqueJoinsTheSkillMenuOnce) {
    BarracksGame game;
    game.form.State.WizardQuest = 3;
    game.form.State.SkillsLearned = 1;
    game.form.State.ThunderLearned = 1;
    for (auto spell : {"Label62", "Label63", "Label65"}) game.window.ShowControl(spell);
    game.form.Click("Button82");
    EXPECT_TRUE(game.window.IsVisible("Label76"));
    game.form.Click("Button82");
    EXPECT_EQ(game.Said()->speech, "「大魔王の正体はカエルだ。気楽に戦え！！」");
    for (auto spell : {"Label62", "Label63", "Label65", "Label76"})
        EXPECT_TRUE(game.window.IsVisible(spell)) << spell;
}

// With ThunderLearned at 0, the captain neither shows Label76 nor sets EyePokeLearned, even at
// WizardQuest 3.
TEST(BarracksTest, WithoutTheThunderSpellTheCaptainTeachesNothing) {
    BarracksGame game;
    game.form.State.WizardQuest = 3;
    game.form.Click("Button82");
    EXPECT_FALSE(game.window.IsVisible("Label76"));
    EXPECT_EQ(game.form.State.EyePokeLearned, 0);
}

}  // namespace
}  // namespace mistrada
