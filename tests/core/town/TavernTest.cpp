// The tavern's four talkers: who speaks, what he says in which state of
// the story, and what his words change.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TownFixture.h"

namespace mistrada {
namespace {

using testing::ClockDrawing;
using testing::ExpectDialogue;
using testing::Game;
using testing::kTavernPortraits;

// One talk per row. story sets flags before the click, draw and n set the clock so the click draws
// a chosen value, and changes writes the expected effect onto a copy of the state.
struct TavernCase {
    std::string_view name;
    std::string_view button;
    std::string_view portrait;
    void (*story)(GameState&);
    // nullopt marks a talk that draws nothing; those rows carry n = 0, which is never used.
    std::optional<std::int32_t> draw;  // the value the click draws, of 0..n-1
    std::int32_t n;
    std::string_view speaker;
    std::string_view speech;
    void (*changes)(GameState&);  // what the talk writes, beyond Roll
};

// No-op used both as a story that sets nothing and as a talk that writes nothing.
void Untouched(GameState&) {}

const std::vector<TavernCase>& Cases() {
    // Built once on first call and shared by ValuesIn and GetParam. The capture-less lambdas
    // convert to the plain function pointers TavernCase holds. Nubora draws from two speeches both
    // before the quest and with KeyQuest 1, and speaks a fixed line at KeyQuest 2.
    static const std::vector<TavernCase> cases{
        {"Master", "Button1", "Image6", Untouched, std::nullopt, 0, "マスター", "「街人の話はよく聞くことだ。必ずいい助言をしてくれるだろう。一度話した人でも話す内容が変わることもあるから、こまめに話しかけることだ。あと薬草は持ってた方がいいぞ。」", Untouched},
        {"MasterAfterTheKey", "Button1", "Image6", [](GameState& s) { s.QuestAccepted = 1; s.KeyQuest = 2; },
         std::nullopt, 0, "マスター", "「街人の話はよく聞くことだ。必ずいい助言をしてくれるだろう。一度話した人でも話す内容が変わることもあるから、こまめに話しかけることだ。あと薬草は持ってた方がいいぞ。」", Untouched},
        {"SwordsmanDraws0", "Button2", "Image5", Untouched, 0, 3, "サスライの剣士", "「300年の時を経て大魔王は確実に恐ろしさを増している。あなどるでないぞ。」", Untouched},
        {"SwordsmanDraws1", "Button2", "Image5", Untouched, 1, 3, "サスライの剣士", "「世界のどこかにある迷いの森には近づくな。今まで迷いの森に迷い込んで出て来た者はいないらしい。とにかく気を付けろ。」", Untouched},
        {"SwordsmanDraws2", "Button2", "Image5", Untouched, 2, 3, "サスライの剣士", "「ほんの噂だが実はマスター、酒の事をまったく知らないらしい。誰にも言うなよ。」", Untouched},
        {"OldManBeforeTheQuest", "Button4", "Image4", Untouched, std::nullopt, 0, "嘆きの老人", "「まずお城に行くことじゃ。王様が何か助言をしてくれるじゃろう。それと伝説の遺跡には一度訪れるがよいじゃろう。お主はまだ若い、これからじゃ。その命を大事にせえよ。」", Untouched},
        {"OldManAfterTheQuest", "Button4", "Image4", [](GameState& s) { s.QuestAccepted = 1; }, std::nullopt, 0,
         "嘆きの老人", "「そうか、そうか。王様に会ったか。姫にも会ったか？わしは姫に一目惚れしとんのじゃ。今度告白しようかなと思っとるのじゃ。」", Untouched},
        {"NuboraDraws0", "Button5", "Image3", Untouched, 0, 2, "ヌボラさん", "「少年よ、冒険というのはとても過酷で辛いものだ。いいか、もし辛くなったら私の事を思い出せ。幸運を祈ってるぜ。」", Untouched},
        {"NuboraDraws1", "Button5", "Image3", Untouched, 1, 2, "ヌボラさん", "「私はこう見えても昔は旅人だった。だから言えるが、冒険は気を付けろ。」", Untouched},
        {"NuboraSeekingTheKeyDraws0", "Button5", "Image3", [](GameState& s) { s.KeyQuest = 1; }, 0, 2,
         "ヌボラさん", "「少年よ、冒険というのはとても過酷で辛いものだ。いいか、もし辛くなったら私の事を思い出せ。幸運を祈ってるぜ。」", Untouched},
        {"NuboraSeekingTheKeyDraws1", "Button5", "Image3", [](GameState& s) { s.KeyQuest = 1; }, 1, 2,
         "ヌボラさん", "「私はこう見えても昔は旅人だった。だから言えるが、冒険は気を付けろ。」", Untouched},
        {"NuboraTeachesHisSpell", "Button5", "Image3", [](GameState& s) { s.KeyQuest = 2; }, std::nullopt, 0,
         "ヌボラさん", "「ん？なんか見違えたなぁ。よし私の奥義”ヌボラサンダー”の呪文をお前に授けよう。」", [](GameState& s) { s.ThunderLearned = 1; }},
        {"NuboraHasTaughtHisSpell", "Button5", "Image3", [](GameState& s) { s.KeyQuest = 2; s.ThunderLearned = 1; },
         std::nullopt, 0, "ヌボラさん", "「いいか、お前なら必ず大魔王を倒せる。明日に向かって吠えろ！」", Untouched},
    };
    // Returns a reference to the static vector, so each TavernCase stays at one address for the
    // whole run.
    return cases;
}

class TavernTalkTest : public ::testing::TestWithParam<TavernCase> {};

// Reaches the tavern, applies the row's story, presets Roll and the portraits, clicks the row's
// button, and then checks the memo, the portraits and the whole GameState against an expected
// copy.
TEST_P(TavernTalkTest, SaysTheMessageItsStoryStateChooses) {
    const TavernCase& c = GetParam();
    Game game;
    game.PlayToTavern();
    c.story(game.form.State);
    // 99 is outside every row's draw range, which is at most 0..2 here. A talk that draws nothing
    // must leave it at 99, so a stray draw fails the whole-state comparison.
    game.form.State.Roll = 99;  // only a draw changes it
    // All portraits are shown first, so the later check that only c.portrait is visible proves the
    // click hides the other three.
    for (std::string_view portrait : kTavernPortraits) game.window.ShowControl(portrait);
    if (c.draw) game.clock.Set(ClockDrawing(c.n, *c.draw));
    // The expected state is the story's state plus the row's changes, and plus the drawn value in
    // Roll only when the row draws.
    const GameState before = game.form.State;
    GameState expected = before;
    c.changes(expected);
    if (c.draw) expected.Roll = *c.draw;

    game.form.Click(c.button);

    EXPECT_TRUE(game.Shown("Memo1"));
    EXPECT_FALSE(game.Shown("Memo5"));
    // Memo1, not the shop's Memo5, carries tavern talk; ExpectDialogue compares its speaker and
    // speech.
    ExpectDialogue(game.window.Text("Memo1"), c.speaker, c.speech);
    for (std::string_view portrait : kTavernPortraits) {
        EXPECT_EQ(game.window.IsVisible(portrait), portrait == c.portrait) << portrait;
    }
    EXPECT_EQ(game.form.State, expected);
    // The spell's entry shows only when this very talk teaches it.
    EXPECT_EQ(game.window.IsVisible("Label65"), expected.ThunderLearned != before.ThunderLearned);
    EXPECT_TRUE(game.Shown("Panel3"));
    EXPECT_TRUE(game.Playing(Cue::TownMusic));
}

// Each instance is named after its row, so a failure points at the talk and story state by name.
INSTANTIATE_TEST_SUITE_P(Tavern, TavernTalkTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The spell is taught once: its entry appears in the skill menu, and from
// then on ヌボラさん only cheers the hero on.
TEST(TavernTest, NuboraTeachesHisSpellExactlyOnce) {
    // With KeyQuest 2 and nothing learned, the first click teaches and shows Label65. The next two
    // clicks only cheer and keep Label65 shown, with ThunderLearned staying 1.
    Game game;
    game.PlayToTavern();
    game.form.State.KeyQuest = 2;
    EXPECT_FALSE(game.window.IsVisible("Label65"));
    game.form.Click("Button5");
    EXPECT_TRUE(game.window.IsVisible("Label65"));
    EXPECT_EQ(game.form.State.ThunderLearned, 1);
    for (int talk = 0; talk < 2; ++talk) {
        game.form.Click("Button5");
        ExpectDialogue(game.window.Text("Memo1"), "ヌボラさん", "「いいか、お前なら必ず大魔王を倒せる。明日に向かって吠えろ！」");
        EXPECT_TRUE(game.window.IsVisible("Label65"));
    }
}

// Before the key is found every click draws afresh.
TEST(TavernTest, NuboraDrawsAfreshOnEveryClick) {
    // The clock is changed between two clicks and the speech follows it, so a drawn line is not
    // kept from one click to the next.
    Game game;
    game.PlayToTavern();
    game.clock.Set(ClockDrawing(2, 1));
    game.form.Click("Button5");
    ExpectDialogue(game.window.Text("Memo1"), "ヌボラさん", "「私はこう見えても昔は旅人だった。だから言えるが、冒険は気を付けろ。」");
    game.clock.Set(ClockDrawing(2, 0));
    game.form.Click("Button5");
    ExpectDialogue(game.window.Text("Memo1"), "ヌボラさん", "「少年よ、冒険というのはとても過酷で辛いものだ。いいか、もし辛くなったら私の事を思い出せ。幸運を祈ってるぜ。」");
}

// Talking in the tavern moves no one and changes no music; leaving puts the
// memo and every portrait away.
TEST(TavernTest, LeavingPutsTheTalkAway) {
    Game game;
    game.PlayToTavern();
    // Two talks leave a portrait up (Image4 from Button4) before Button3 leaves, so the exit has
    // something to put away.
    game.form.Click("Button1");
    game.form.Click("Button4");
    ASSERT_TRUE(game.Shown("Image4"));
    game.form.Click("Button3");
    EXPECT_TRUE(game.Shown("Panel4"));
    EXPECT_FALSE(game.Shown("Panel3"));
    EXPECT_FALSE(game.window.IsVisible("Memo1"));
    for (std::string_view portrait : kTavernPortraits) EXPECT_FALSE(game.window.IsVisible(portrait)) << portrait;
    EXPECT_TRUE(game.Playing(Cue::TownMusic));
}

}  // namespace
}  // namespace mistrada
