// The adventurers' tavern of Onion Town: the master, the wandering
// swordsman, the lamenting old man and ヌボラさん, who talk in Memo1.
#include "game/Unit1.h"

namespace mistrada {
namespace {

constexpr std::string_view kTavernPortraits[] = {"Image3", "Image4", "Image5", "Image6", "Image28"};
constexpr TalkPlace kTavern{"Memo1", kTavernPortraits};

// Until the key of light is found he gives one of two pieces of advice;
// once it is, he teaches his spell, once.
constexpr bool SeekingTheKey(const GameState& s) { return s.KeyQuest == 0 || s.KeyQuest == 1; }

}  // namespace

void TForm1::Button1Click(Sender) {
    static constexpr TalkRule kMaster[] = {
        {nullptr,
         "マスター", "「街人の話はよく聞くことだ。必ずいい助言をしてくれるだろう。一度話した人でも話す内容が変わることもあるから、こまめに話しかけることだ。あと薬草は持ってた方がいいぞ。」"},
    };
    Talk(kTavern, "Image6", kMaster);
}

// One of three, drawn afresh on every click.
void TForm1::Button2Click(Sender) {
    static constexpr TalkRule kSwordsman[] = {
        {[](const GameState& s) { return s.Roll == 0; },
         "サスライの剣士", "「300年の時を経て大魔王は確実に恐ろしさを増している。あなどるでないぞ。」"},
        {[](const GameState& s) { return s.Roll == 1; },
         "サスライの剣士", "「世界のどこかにある迷いの森には近づくな。今まで迷いの森に迷い込んで出て来た者はいないらしい。とにかく気を付けろ。」"},
        {[](const GameState& s) { return s.Roll == 2; },
         "サスライの剣士", "「ほんの噂だが実はマスター、酒の事をまったく知らないらしい。誰にも言うなよ。」"},
    };
    Reseed();
    State.Roll = Draw(3);
    Talk(kTavern, "Image5", kSwordsman);
}

void TForm1::Button4Click(Sender) {
    static constexpr TalkRule kOldMan[] = {
        {[](const GameState& s) { return s.QuestAccepted == 0; },
         "嘆きの老人", "「まずお城に行くことじゃ。王様が何か助言をしてくれるじゃろう。それと伝説の遺跡には一度訪れるがよいじゃろう。お主はまだ若い、これからじゃ。その命を大事にせえよ。」"},
        {[](const GameState& s) { return s.QuestAccepted == 1; },
         "嘆きの老人", "「そうか、そうか。王様に会ったか。姫にも会ったか？わしは姫に一目惚れしとんのじゃ。今度告白しようかなと思っとるのじゃ。」"},
    };
    Talk(kTavern, "Image4", kOldMan);
}

void TForm1::Button5Click(Sender) {
    static constexpr TalkRule kNubora[] = {
        {[](const GameState& s) { return SeekingTheKey(s) && s.Roll == 0; },
         "ヌボラさん", "「少年よ、冒険というのはとても過酷で辛いものだ。いいか、もし辛くなったら私の事を思い出せ。幸運を祈ってるぜ。」"},
        {[](const GameState& s) { return SeekingTheKey(s) && s.Roll == 1; },
         "ヌボラさん", "「私はこう見えても昔は旅人だった。だから言えるが、冒険は気を付けろ。」"},
        {[](const GameState& s) { return s.KeyQuest == 2 && s.ThunderLearned == 1; },
         "ヌボラさん", "「いいか、お前なら必ず大魔王を倒せる。明日に向かって吠えろ！」"},
        {[](const GameState& s) { return s.KeyQuest == 2 && s.ThunderLearned == 0; },
         "ヌボラさん", "「ん？なんか見違えたなぁ。よし私の奥義”ヌボラサンダー”の呪文をお前に授けよう。」",
         &TForm1::TeachNuboraThunder},
    };
    if (SeekingTheKey(State)) {
        Reseed();
        State.Roll = Draw(2);
    }
    Talk(kTavern, "Image3", kNubora);
}

// The spell's entry appears in the skill menu.
void TForm1::TeachNuboraThunder() {
    ShowControl("Label65");
    State.ThunderLearned = 1;
}

}  // namespace mistrada
