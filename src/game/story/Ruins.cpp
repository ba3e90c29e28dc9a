// The legendary ruins: the egg that shocks whoever takes it too early, the
// warning on the wall, the fishmonger keeping watch, and the god of the
// ruins, who waits in Onion Town's tavern in the wandering swordsman's seat.
#include "game/Unit1.h"
#include "game/battle/BattleStep.h"

namespace mistrada {
namespace {

constexpr std::string_view kRuinsPortraits[] = {"Image27", "Image29"};
constexpr TalkPlace kRuins{"Memo5", kRuinsPortraits};

// The god speaks in the tavern's memo; of the tavern's portraits only those
// of the speakers still in the room need to go.
constexpr std::string_view kTavernPortraits[] = {"Image3", "Image4", "Image6"};
constexpr TalkPlace kTavernForTheGod{"Memo1", kTavernPortraits};

}  // namespace

void TForm1::Button38Click(Sender) {
    ShowControl("Panel13");
    State.BattleStep = battle_step::RuinsMessage;
    HideControl("Panel16");
    HideControl("Image27");
    HideControl("Memo5");
    if (State.EggQuest <= 1) {
        // The god has not yet given leave.
        ShowControl("Image29");
        SetMessageLines("ジェニファは目の前にある卵を取ろうとした。", "しかし手に電撃がはしってはじかれた。");
    }
    if (State.EggQuest >= 3) {
        SetMessageLines("もう卵はない。");
    }
    if (State.EggQuest == 2) {
        ShowControl("Image29");
        SwitchMusic(Cue::FieldMusic, Cue::EventMusic);
        SetMessageLines("ジェニファは目の前にある卵を拾った。", "伝説の卵を手に入れた。");
        State.EggQuest = 3;
    }
}

void TForm1::Button39Click(Sender) {
    HideControl("Image27");
    HideControl("Image29");
    HideControl("Memo5");
    ShowControl("Panel13");
    HideControl("Panel16");
    State.BattleStep = battle_step::RuinsMessage;
    SetMessageLines("ここにある卵を触らないで下さい！！");
}

void TForm1::Button40Click(Sender) {
    static constexpr TalkRule kFishmonger[] = {
        {[](const GameState& s) { return s.EggQuest >= 1; }, "悲劇の魚屋",
         "「この遺跡は3000年も前からあるそうです。私は代理人なので詳しい事は分からないんですけどね。」"},
        {[](const GameState& s) { return s.EggQuest == 0; }, "悲劇の魚屋",
         "「ようこそ、伝説の遺跡へ。今日は遺跡の神が風邪でお休みで代わりに私が遺跡の見張りをしています。」",
         &TForm1::Advance<&GameState::EggQuest, 1>},
    };
    Talk(kRuins, "Image27", kFishmonger);
    // From now on the god of the ruins sits in the tavern instead of the swordsman.
    HideControl("Button2");
    ShowControl("Button42");
}

void TForm1::Button42Click(Sender) {
    static constexpr TalkRule kGodOfTheRuins[] = {
        {[](const GameState& s) { return s.EggQuest >= 2; }, "遺跡の神",
         "「もう一度、平和なドラゴン大陸を取り戻して下さい。頼みましたよ。」"},
        {[](const GameState& s) { return s.EggQuest == 1; }, "遺跡の神",
         "「はじめまして。私が遺跡の神ことホルミンです。私は3000年もの間、このドラゴン大陸の歴史を見てきました。しかし、今が最悪の時期です。どうか大魔王を退治して下さい。」",
         &TForm1::Advance<&GameState::EggQuest, 2>},
    };
    Talk(kTavernForTheGod, "Image28", kGodOfTheRuins);
}

}  // namespace mistrada
