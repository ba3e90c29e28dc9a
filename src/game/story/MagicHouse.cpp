// The magic house: the ultimate wizard and his power-up, the lost forest's
// caretaker with the key errand, the mysterious man's hint and the doctor.
#include "game/Unit1.h"
#include "game/battle/BattleStep.h"

namespace mistrada {
namespace {

constexpr std::string_view kHousePortraits[] = {"Image14", "Image16", "Image40", "Image41"};
constexpr TalkPlace kMagicHouse{"Memo5", kHousePortraits};

}  // namespace

void TForm1::Button73Click(Sender) {
    static constexpr TalkRule kUltimateWizard[] = {
        {[](const GameState& s) { return s.WizardQuest == 3; }, "究極の魔法使い",
         "「私にできることはすべてやった。あとはお主自身じゃ。頑張りなさい。」"},
        {[](const GameState& s) { return s.WizardQuest == 2; }, {}, {}, &TForm1::PowerUp},
        // Before ミョルカ has sent the hero, he only recognises him.
        {[](const GameState& s) { return s.WizardQuest == 0; }, "究極の魔法使い",
         "「！！！お主はまさか！？ジェニファでは！大事なことを話すから、あとでまたおいで。」"},
        {[](const GameState& s) { return s.WizardQuest == 1; }, "究極の魔法使い",
         "「今のお主には大魔王を倒すことは出来ないだろう。私がお主にすべての力を授けよう。もう一度私に話しかけなさい。」",
         &TForm1::Advance<&GameState::WizardQuest, 2>},
    };
    Talk(kMagicHouse, "Image14", kUltimateWizard);
}

// The house stays hidden until the message panel is clicked, so this
// happens once; that click finishes the wizard's step.
void TForm1::PowerUp() {
    SwitchMusic(Cue::TownMusic, Cue::EventMusic);
    HideControl("Memo5");
    ShowControl("Panel13");
    HideControl("Panel28");
    SetMessageLines("ジェニファは究極にパワーアップした。", "力がみなぎってくる。");
    HideControl("Image2");
    ShowControl("Image42");
    State.BattleStep = battle_step::PowerUp;
    SetCaption("Label9", "勇者　ジェニファ");
    State.SkillsLearned = 1;
    ShowControl("Label62");
    ShowControl("Label63");
    LevelUp(gains::PowerUp);
    State.EnemyRank = 1;
}

void TForm1::Button74Click(Sender) {
    static constexpr TalkRule kRokuta[] = {
        {[](const GameState& s) { return s.KeyQuest <= 1 && s.PrincessQuest <= 1; }, "ロクタ先生",
         "「私は迷いの森の管理人のロクタという者です。迷いの森は今、魔物がいるのでここに避難しました。」"},
        // The princess has sent the hero to him.
        {[](const GameState& s) { return s.KeyQuest <= 1 && s.PrincessQuest == 2; }, "ロクタ先生",
         "「光の扉のカギは迷いの森のどこかにあります。あなたなら見つけることができるでょう。頑張って下さい。」",
         &TForm1::Advance<&GameState::KeyQuest, 1>},
        {[](const GameState& s) { return s.KeyQuest == 2; }, "ロクタ先生",
         "「さすが私が見込んだだけはありました。それがまさしく魔界へ通じる光の扉のカギです。」"},
    };
    Talk(kMagicHouse, "Image41", kRokuta);
}

void TForm1::Button75Click(Sender) {
    static constexpr TalkRule kMysteriousMan[] = {
        {nullptr, "謎の男", "「一度、魔法使いの宿屋に泊まってみな。とっても寝心地かいいんだぜ。」"}};
    Talk(kMagicHouse, "Image16", kMysteriousMan);
}

void TForm1::Button76Click(Sender) {
    static constexpr TalkRule kGreatDoctor[] = {
        {[](const GameState& s) { return s.WizardQuest == 0; }, "偉大な博士",
         "「私が大魔王の生みの親です。私が変な実験をしていたから悪いんです。どおかお許し下さい。"},
        {[](const GameState& s) { return s.WizardQuest >= 1; }, "偉大な博士",
         "「昔の人々はｺﾞｷﾌﾞﾘが嫌いでした。そこで私がｺﾞｷﾌﾞﾘをｴｻとする蛙を研究で作ったのです。しかし、ヌボラさんが一匹の蛙に塩をかけてしまい突然変異で大魔王が誕生しました。"},
    };
    Talk(kMagicHouse, "Image40", kGreatDoctor);
}

}  // namespace mistrada
