// The Dragon Castle's four rooms, the king's question and the town gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TownFixture.h"

namespace mistrada {
namespace {

using testing::ExpectDialogue;
using testing::Game;
using testing::kCastlePortraits;

// Standing in the castle's hall, come from the town square.
struct CastleGame : Game {
    // PlayToTavern leaves the hero where Button3 leads out to the town (Panel4, as the gate tests
    // show), and Button8 enters the castle from there, so every test built on this starts in the
    // hall with its rooms' buttons in view.
    CastleGame() {
        PlayToTavern();
        form.Click("Button3");
        form.Click("Button8");
    }
};

// One row of the parameterised talk test: which room's button is clicked, which portrait alone
// should then be visible, how the story state is set before the click, the speaker and speech
// expected in Memo5, and what the click must change in the state.
struct CastleCase {
    std::string_view name;
    std::string_view button;
    std::string_view portrait;
    // Plain function pointers, so the table's captureless lambdas convert to them and each row
    // stays a simple aggregate; story runs on the live game, while changes runs on a copy to build
    // the expected state.
    void (*story)(GameState&);
    std::string_view speaker;
    std::string_view speech;
    void (*changes)(GameState&);
};

// Serves both as a story (start from the state the castle is entered with) and as changes (the
// click must leave every field as it was).
void Untouched(GameState&) {}

// Rows come in pairs that differ only in state to show which fields choose the words:
// MysteriousMan0 and MysteriousMan3 get the same greeting and EggQuest 4 switches it, and
// PrincessQuest 1 becomes 2 on the click while a second visit at 2 repeats the words and changes
// nothing.
const std::vector<CastleCase>& Cases() {
    static const std::vector<CastleCase> cases{
        {"KingAsks", "Button13", "Image11", Untouched, "ドラゴン王", "「よくぞ来た、ジェニファよ。大魔王が生き返ったという。国民も毎日の生活を恐れて暮らしている。そこでお主に大魔王を退治に行ってきて欲しいのだ。行ってくれるかな？」", Untouched},
        {"KingCountsOnTheHero", "Button13", "Image11", [](GameState& s) { s.QuestAccepted = 1; }, "ドラゴン王",
         "「ジェニファよ、頼んだぞ。」", Untouched},
        {"PrincessGreets", "Button14", "Image12", Untouched, "ドラゴン姫", "「こんにちは。あなたがジェニファね。お父様にはもうお会いしました？お父様は昔、大魔王と戦ったことがあるんですって。」", Untouched},
        {"PrincessGreetsEvenLateInTheStory", "Button14", "Image12",
         [](GameState& s) { s.QuestAccepted = 1; s.WizardQuest = 3; s.KingdomStage = 2; }, "ドラゴン姫", "「こんにちは。あなたがジェニファね。お父様にはもうお会いしました？お父様は昔、大魔王と戦ったことがあるんですって。」",
         Untouched},
        {"PrincessSendsToRokuta", "Button14", "Image12", [](GameState& s) { s.PrincessQuest = 1; }, "ドラゴン姫",
         "「お元気？迷いの森には気を付けて。３年前に私の婚約者が迷い込んで帰らぬ人となってしまったの。本当にあの森には気をつけてね。あとロクタ先生に一度お会いしてみて下さい。」", [](GameState& s) { s.PrincessQuest = 2; }},
        {"PrincessSendsToRokutaAgain", "Button14", "Image12", [](GameState& s) { s.PrincessQuest = 2; },
         "ドラゴン姫", "「お元気？迷いの森には気を付けて。３年前に私の婚約者が迷い込んで帰らぬ人となってしまったの。本当にあの森には気をつけてね。あとロクタ先生に一度お会いしてみて下さい。」", Untouched},
        {"WizardForeseesBeforeTheKingdom", "Button15", "Image14", Untouched, "魔法使いミョルカ", "「見えるぞ、見えるぞ、お前の未来が見えるぞ。冒険はやめた方がいいじゃろう。」", Untouched},
        {"WizardForeseesInsideTheKingdom", "Button15", "Image14", [](GameState& s) { s.KingdomStage = 1; },
         "魔法使いミョルカ", "「見えるぞ、見えるぞ、お前の未来が見えるぞ。冒険はやめた方がいいじゃろう。」", Untouched},
        {"WizardHearsOfTheDream", "Button15", "Image14", [](GameState& s) { s.KingdomStage = 2; },
         "魔法使いミョルカ", "「ほう、幻の王国に行ったか。しかし私には関係ないな。今すぐ冒険をやめた方がいいじゃろう。さもないとお前は死ぬ。」", [](GameState& s) { s.WizardQuest = 1; }},
        {"WizardHopes1", "Button15", "Image14", [](GameState& s) { s.KingdomStage = 2; s.WizardQuest = 1; },
         "魔法使いミョルカ", "「最近はお主に希望が見えるぞ。大魔王を倒す日も近いな。」", Untouched},
        {"WizardHopes2", "Button15", "Image14", [](GameState& s) { s.KingdomStage = 2; s.WizardQuest = 2; },
         "魔法使いミョルカ", "「最近はお主に希望が見えるぞ。大魔王を倒す日も近いな。」", Untouched},
        {"WizardHopes3", "Button15", "Image14", [](GameState& s) { s.KingdomStage = 2; s.WizardQuest = 3; },
         "魔法使いミョルカ", "「最近はお主に希望が見えるぞ。大魔王を倒す日も近いな。」", Untouched},
        {"MysteriousMan0", "Button16", "Image16", Untouched, "謎の男", "「やあ、君がジェニファだね。僕は謎の男、略してペンドロ。これからも出会う機会があったらヨロシク。」", Untouched},
        {"MysteriousMan3", "Button16", "Image16", [](GameState& s) { s.EggQuest = 3; }, "謎の男", "「やあ、君がジェニファだね。僕は謎の男、略してペンドロ。これからも出会う機会があったらヨロシク。」",
         Untouched},
        {"MysteriousManAfterThePass", "Button16", "Image16", [](GameState& s) { s.EggQuest = 4; }, "謎の男",
         "「君は今、謎めいているよ。そんな君に姫も惚れるだろう。それはいいとして、カエルがゴキブリを食べるって知ってたかい？」", Untouched},
    };
    return cases;
}

class CastleTalkTest : public ::testing::TestWithParam<CastleCase> {};

TEST_P(CastleTalkTest, SaysTheMessageItsStoryStateChooses) {
    const CastleCase& c = GetParam();
    CastleGame game;
    // The story is written straight into the state after the hall is entered, so the click reads
    // exactly the row's values.
    c.story(game.form.State);
    // Every portrait is made visible first, so the loop below proves the click hides all but its
    // own; a portrait never shown would pass the hidden check without the click doing anything.
    for (std::string_view portrait : kCastlePortraits) game.window.ShowControl(portrait);
    // Copied after the story and before the click, so the only expected differences are the row's
    // changes, and the whole-state comparison below catches any field the click touches unlisted.
    GameState expected = game.form.State;
    c.changes(expected);

    game.form.Click(c.button);

    EXPECT_TRUE(game.Shown("Memo5"));
    ExpectDialogue(game.window.Text("Memo5"), c.speaker, c.speech);
    for (std::string_view portrait : kCastlePortraits) {
        EXPECT_EQ(game.window.IsVisible(portrait), portrait == c.portrait) << portrait;
    }
    EXPECT_EQ(game.form.State, expected);
    // Only the king's question takes the hero out of the hall.
    const bool asked = c.button == "Button13" && expected.QuestAccepted == 0;
    EXPECT_EQ(game.Shown("Panel7"), !asked);
    EXPECT_EQ(game.Shown("Panel8"), asked);
    EXPECT_TRUE(game.Playing(Cue::TownMusic));
}

// Each test is named after its row; gtest needs these names unique and made of letters, digits and
// underscores, which the table's names keep.
INSTANTIATE_TEST_SUITE_P(Castle, CastleTalkTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// "いいえ" changes nothing and the king asks again; "はい" takes the quest,
// and from then on he only says he counts on the hero.
TEST(DragonCastleTest, TheKingAsksUntilTheHeroSaysYes) {
    CastleGame game;
    game.form.Click("Button13");
    ASSERT_TRUE(game.Shown("Panel8"));

    // BitBtn2 is the refusal: the hall comes back with the king's reproach, and QuestAccepted
    // stays 0 so the next click on Button13 asks the same question again.
    game.form.Click("BitBtn2");
    EXPECT_FALSE(game.Shown("Panel8"));
    EXPECT_TRUE(game.Shown("Panel7"));
    EXPECT_TRUE(game.Shown("Memo5"));
    EXPECT_TRUE(game.Shown("Image11"));
    ExpectDialogue(game.window.Text("Memo5"), "ドラゴン王", "「なんじゃと！嫌だと申すのか！？それならば仕方ないのう。もし気が変わったらまた来てくれ。娘もお主に期待しておるのじゃ。」");
    EXPECT_EQ(game.form.State.QuestAccepted, 0);

    game.form.Click("Button13");
    EXPECT_TRUE(game.Shown("Panel8"));
    EXPECT_FALSE(game.Shown("Panel7"));
    ExpectDialogue(game.window.Text("Memo5"), "ドラゴン王", "「よくぞ来た、ジェニファよ。大魔王が生き返ったという。国民も毎日の生活を恐れて暮らしている。そこでお主に大魔王を退治に行ってきて欲しいのだ。行ってくれるかな？」");

    // BitBtn1 accepts: QuestAccepted becomes 1, and from then on Button13 only gives the short
    // words without raising Panel8.
    game.form.Click("BitBtn1");
    EXPECT_FALSE(game.Shown("Panel8"));
    EXPECT_TRUE(game.Shown("Panel7"));
    EXPECT_TRUE(game.Shown("Memo5"));
    EXPECT_TRUE(game.Shown("Image11"));
    ExpectDialogue(game.window.Text("Memo5"), "ドラゴン王", "「そうか、行ってくれるか。やはり私が見込んだだけはあったわい。街の門も通れるように見張りに言っておこう。大魔王に関する情報は酒場で集めると良いじゃろう。」");
    EXPECT_EQ(game.form.State.QuestAccepted, 1);

    game.form.Click("Button13");
    EXPECT_FALSE(game.Shown("Panel8"));
    EXPECT_TRUE(game.Shown("Panel7"));
    ExpectDialogue(game.window.Text("Memo5"), "ドラゴン王", "「ジェニファよ、頼んだぞ。」");
}

// While the question waits, no place is shown: nothing but an answer can
// be clicked.
TEST(DragonCastleTest, TheQuestionHidesTheWholeCastle) {
    CastleGame game;
    game.form.Click("Button13");
    // Button17 is the way out of the castle (the leaving test below ends in Panel4), so hiding it
    // too leaves only BitBtn1 and BitBtn2 to click.
    for (std::string_view control : {"Panel7", "Button14", "Button15", "Button16", "Button17"}) {
        EXPECT_FALSE(game.Shown(control)) << control;
    }
    EXPECT_TRUE(game.Shown("BitBtn1"));
    EXPECT_TRUE(game.Shown("BitBtn2"));
}

// Leaving puts away the memo and every portrait the castle's rooms show.
TEST(DragonCastleTest, LeavingPutsTheTalkAway) {
    CastleGame game;
    // Only the mysterious man's portrait is up when Button17 is clicked, yet the check covers
    // every castle portrait and the memo.
    game.form.Click("Button16");
    game.form.Click("Button17");
    EXPECT_TRUE(game.Shown("Panel4"));
    EXPECT_FALSE(game.window.IsVisible("Memo5"));
    for (std::string_view portrait : kCastlePortraits) EXPECT_FALSE(game.window.IsVisible(portrait)) << portrait;
}

// The watchman refuses until the king's quest is taken, and stays in view
// until the hero enters a building; then the gate opens onto the fields.
TEST(TownGateTest, TheGateOpensOnlyOnTheKingsWord) {
    Game game;
    game.PlayToTavern();
    game.form.Click("Button3");
    game.form.Click("Button7");
    EXPECT_TRUE(game.Shown("Panel4"));
    // Panel9 staying hidden means the gate did not open onto the fields; Image13 is the watchman,
    // and his words fill Memo5.
    EXPECT_FALSE(game.Shown("Panel9"));
    EXPECT_TRUE(game.Shown("Image13"));
    ExpectDialogue(game.window.Text("Memo5"), "見張り", "「国王の命令でここを通すなとのことです。どおか、お引取り願いたい。」");
    EXPECT_TRUE(game.Playing(Cue::TownMusic));

    // Entering the castle takes the watchman and his words out of view before the quest is taken.
    game.form.Click("Button8");  // the watchman goes out of view
    EXPECT_FALSE(game.window.IsVisible("Image13"));
    EXPECT_FALSE(game.window.IsVisible("Memo5"));
    // Ask, accept with BitBtn1, and leave by Button17 back to the town, so the second Button7
    // click meets an accepted quest.
    game.form.Click("Button13");
    game.form.Click("BitBtn1");
    game.form.Click("Button17");
    // Cleared so the comparison below sees only the calls made by passing the gate, in their exact
    // order: stop, rewind, then play.
    game.sound.calls.clear();

    game.form.Click("Button7");
    EXPECT_FALSE(game.Shown("Panel4"));
    EXPECT_TRUE(game.Shown("Panel9"));
    EXPECT_FALSE(game.Shown("Image13"));
    EXPECT_EQ(game.sound.calls,
              (std::vector<std::string>{"stop TownMusic", "rewind TownMusic", "play FieldMusic"}));
}

// Saying no leaves the gate shut and the old man at his first words.
TEST(TownGateTest, NoToTheKingKeepsTheGateShut) {
    Game game;
    game.PlayToTavern();
    game.form.Click("Button3");
    game.form.Click("Button8");
    game.form.Click("Button13");
    game.form.Click("BitBtn2");
    game.form.Click("Button17");
    game.form.Click("Button7");
    EXPECT_TRUE(game.Shown("Panel4"));
    ExpectDialogue(game.window.Text("Memo5"), "見張り", "「国王の命令でここを通すなとのことです。どおか、お引取り願いたい。」");
    // The old man, reached by Button6 then Button4, still gives his first advice in Memo1, so
    // refusing the king moved his part of the story no further than the gate.
    game.form.Click("Button6");
    game.form.Click("Button4");
    ExpectDialogue(game.window.Text("Memo1"), "嘆きの老人", "「まずお城に行くことじゃ。王様が何か助言をしてくれるじゃろう。それと伝説の遺跡には一度訪れるがよいじゃろう。お主はまだ若い、これからじゃ。その命を大事にせえよ。」");
}

}  // namespace
}  // namespace mistrada
