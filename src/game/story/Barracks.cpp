// The barracks of the castle of light: the kamikaze captain who teaches his
// technique, the commander who carries the princess's news, the wandering
// swordsman turned soldier, and the strategist.
#include "game/Unit1.h"

namespace mistrada {
namespace {

constexpr std::string_view kBarracksPortraits[] = {"Image5", "Image13", "Image14"};
constexpr TalkPlace kBarracks{"Memo5", kBarracksPortraits};

}  // namespace

void TForm1::Button82Click(Sender) {
    static constexpr TalkRule kKamikazeCaptain[] = {
        {[](const GameState& s) { return s.EyePokeLearned == 1; }, "特攻隊長",
         "「大魔王の正体はカエルだ。気楽に戦え！！」"},
        {[](const GameState& s) { return s.EyePokeLearned == 0 && s.ThunderLearned == 0; }, "特攻隊長",
         "「迷いの森にはあまり近づかない方がいいと思います。」"},
        // He teaches only a hero who already knows ヌボラサンダー.
        {[](const GameState& s) { return s.EyePokeLearned == 0 && s.ThunderLearned == 1; }, "特攻隊長",
         "「そんな君に私の得意技を教えてあげよう。」", &TForm1::TeachEyePoke},
    };
    Talk(kBarracks, "Image13", kKamikazeCaptain);
}

void TForm1::TeachEyePoke() {
    State.EyePokeLearned = 1;
    ShowControl("Label76");
}

void TForm1::Button83Click(Sender) {
    static constexpr TalkRule kCommander[] = {
        {[](const GameState& s) { return s.WizardQuest == 3 && s.PrincessQuest == 2; }, "指揮官",
         "「姫の婚約者はここの特殊部隊の隊長を務めていました。光の扉のカギを探してまさかあんなことになるなんて。」"},
        {[](const GameState& s) { return s.WizardQuest == 3 && s.PrincessQuest == 1; }, "指揮官",
         "「特殊部隊に入った新人の若いのはなかなか腕がよくて頼りになるね。君も部隊に加入すれば？」"},
        // Only the hero the wizard has made gets the princess's news.
        {[](const GameState& s) { return s.WizardQuest == 3 && s.PrincessQuest == 0; }, "指揮官",
         "「ドラゴン城から伝報がきたらしいが姫がジェニファ殿を探してたらしいよ。」",
         &TForm1::Advance<&GameState::PrincessQuest, 1>},
        {[](const GameState& s) { return s.WizardQuest <= 2; }, "指揮官",
         "「特殊部隊に入った新人の若いのはなかなか腕がよくて頼りになるね。君も部隊に加入すれば？」"},
    };
    Talk(kBarracks, "Image13", kCommander);
}

void TForm1::Button84Click(Sender) {
    static constexpr TalkRule kSpecialForcesSoldier[] = {
        {[](const GameState& s) { return s.WizardQuest == 0; }, "サスライの剣士",
         "「よお、また会ったな。最近ここの兵隊に入隊したんだ。給料もよくてなかなかいいぜ。」"},
        {[](const GameState& s) { return s.WizardQuest == 1 || s.WizardQuest == 2; }, "サスライの剣士",
         "「お金を貯めるなら迷いの森がお勧めかな。とにかく金を集めろ。それが勝利の秘訣だ。」"},
        {[](const GameState& s) { return s.WizardQuest == 3; }, "サスライの剣士",
         "「一緒に旅に行きたいと言いたいところだがこのゲームの容量上、仲間として旅に出ることはできねえな。悪く思うなよ。」"},
    };
    Talk(kBarracks, "Image5", kSpecialForcesSoldier);
}

void TForm1::Button86Click(Sender) {
    static constexpr TalkRule kStrategist[] = {
        {nullptr, "軍師",
         "「大魔王は魔界という所に住んでいます。そこから次々に魔物をドラゴン大陸に送り出しているのです。」"}};
    Talk(kBarracks, "Image14", kStrategist);
}

}  // namespace mistrada
