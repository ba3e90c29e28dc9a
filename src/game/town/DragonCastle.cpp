// The Dragon Castle: the king and his question, the princess, the wizard
// ミョルカ and the mysterious room, who all talk in Memo5.
#include "game/Unit1.h"

namespace mistrada {
namespace {

constexpr std::string_view kCastlePortraits[] = {"Image11", "Image12", "Image14", "Image16"};
constexpr TalkPlace kCastle{"Memo5", kCastlePortraits};

}  // namespace

// The king asks until the hero says yes.
void TForm1::Button13Click(Sender) {
    static constexpr TalkRule kKing[] = {
        {[](const GameState& s) { return s.QuestAccepted == 0; },
         "ドラゴン王", "「よくぞ来た、ジェニファよ。大魔王が生き返ったという。国民も毎日の生活を恐れて暮らしている。そこでお主に大魔王を退治に行ってきて欲しいのだ。行ってくれるかな？」",
         &TForm1::AskForTheQuest},
        {[](const GameState& s) { return s.QuestAccepted == 1; },
         "ドラゴン王", "「ジェニファよ、頼んだぞ。」"},
    };
    Talk(kCastle, "Image11", kKing);
}

// While the question waits, the castle and its way out are gone.
void TForm1::AskForTheQuest() {
    ShowControl("Panel8");
    HideControl("Panel7");
}

void TForm1::BitBtn1Click(Sender) {
    static constexpr TalkRule kYes[] = {
        {nullptr,
         "ドラゴン王", "「そうか、行ってくれるか。やはり私が見込んだだけはあったわい。街の門も通れるように見張りに言っておこう。大魔王に関する情報は酒場で集めると良いじゃろう。」",
         &TForm1::AcceptTheQuest},
    };
    HideControl("Panel8");
    ShowControl("Panel7");
    Talk(kCastle, "Image11", kYes);
}

// The watchman at the town gate will let the hero through.
void TForm1::AcceptTheQuest() { State.QuestAccepted = 1; }

// Nothing changes: the king asks again at the next visit.
void TForm1::BitBtn2Click(Sender) {
    static constexpr TalkRule kNo[] = {
        {nullptr,
         "ドラゴン王", "「なんじゃと！嫌だと申すのか！？それならば仕方ないのう。もし気が変わったらまた来てくれ。娘もお主に期待しておるのじゃ。」"},
    };
    HideControl("Panel8");
    ShowControl("Panel7");
    Talk(kCastle, "Image11", kNo);
}

// Once the commander has spoken of her, she sends the hero to ロクタ先生.
void TForm1::Button14Click(Sender) {
    static constexpr TalkRule kPrincess[] = {
        {[](const GameState& s) { return s.PrincessQuest == 0; },
         "ドラゴン姫", "「こんにちは。あなたがジェニファね。お父様にはもうお会いしました？お父様は昔、大魔王と戦ったことがあるんですって。」"},
        {[](const GameState& s) { return s.PrincessQuest == 1 || s.PrincessQuest == 2; },
         "ドラゴン姫", "「お元気？迷いの森には気を付けて。３年前に私の婚約者が迷い込んで帰らぬ人となってしまったの。本当にあの森には気をつけてね。あとロクタ先生に一度お会いしてみて下さい。」",
         &TForm1::SendToRokuta},
    };
    Talk(kCastle, "Image12", kPrincess);
}

// What ロクタ先生 waits for.
void TForm1::SendToRokuta() { State.PrincessQuest = 2; }

// After the dream in the phantom kingdom he opens the ultimate wizard's thread.
void TForm1::Button15Click(Sender) {
    static constexpr TalkRule kWizard[] = {
        {[](const GameState& s) { return s.WizardQuest >= 1 && s.WizardQuest <= 3; },
         "魔法使いミョルカ", "「最近はお主に希望が見えるぞ。大魔王を倒す日も近いな。」"},
        {[](const GameState& s) { return s.WizardQuest == 0 && s.KingdomStage == 2; },
         "魔法使いミョルカ", "「ほう、幻の王国に行ったか。しかし私には関係ないな。今すぐ冒険をやめた方がいいじゃろう。さもないとお前は死ぬ。」",
         &TForm1::OpenTheWizardsThread},
        {[](const GameState& s) { return s.WizardQuest == 0 && (s.KingdomStage == 0 || s.KingdomStage == 1); },
         "魔法使いミョルカ", "「見えるぞ、見えるぞ、お前の未来が見えるぞ。冒険はやめた方がいいじゃろう。」"},
    };
    Talk(kCastle, "Image14", kWizard);
}

void TForm1::OpenTheWizardsThread() { State.WizardQuest = 1; }

void TForm1::Button16Click(Sender) {
    static constexpr TalkRule kMysteriousMan[] = {
        {[](const GameState& s) { return s.EggQuest >= 0 && s.EggQuest <= 3; },
         "謎の男", "「やあ、君がジェニファだね。僕は謎の男、略してペンドロ。これからも出会う機会があったらヨロシク。」"},
        {[](const GameState& s) { return s.EggQuest == 4; },
         "謎の男", "「君は今、謎めいているよ。そんな君に姫も惚れるだろう。それはいいとして、カエルがゴキブリを食べるって知ってたかい？」"},
    };
    Talk(kCastle, "Image16", kMysteriousMan);
}

}  // namespace mistrada
