// The Dragon Gate: shut without the hermit's pass; the first passage with
// it is worth a level, every later one goes straight through.
#include "game/Unit1.h"
#include "game/battle/BattleStep.h"

namespace mistrada {
namespace {

constexpr std::string_view kGatePortraits[] = {"Image13"};
constexpr TalkPlace kDragonGate{"Memo5", kGatePortraits};

}  // namespace

void TForm1::Button43Click(Sender) {
    HideControl("Image13");
    HideControl("Memo5");
    if (State.GatePassed == 1) {
        HideControl("Panel17");
        ShowControl("Panel18");
        State.EnemyRank = 1;
        return;
    }
    if (State.EggQuest <= 3) {
        static constexpr TalkRule kRefusal[] = {
            {nullptr, "門番", "「この先は危険です。どうか、お引き取り願います。」"}};
        Talk(kDragonGate, "Image13", kRefusal);
        return;
    }
    // With the pass. The message panel's next click records the passage
    // and shows the plain.
    SwitchMusic(Cue::FieldMusic, Cue::EventMusic);
    ShowControl("Panel13");
    HideControl("Panel17");
    State.BattleStep = battle_step::DragonGateLevelUp;
    SetMessageLines("ジェニファはＬＶが上がった。");
    LevelUp(gains::DragonGate);
    State.EnemyRank = 1;
}

void TForm1::Button44Click(Sender) {
    static constexpr TalkRule kGatekeeper[] = {
        {[](const GameState& s) { return s.EggQuest <= 3; }, "門番",
         "「この先はモンスター多発地域です。迷いの森も広がっています。とてもじゃないけど一般人には通すことはできないね。」"},
        {[](const GameState& s) { return s.EggQuest == 4; }, "門番",
         "「あなたがジェニファさんですね。この先は危険です。どうかお気を付けて行って下さい。」"},
    };
    Talk(kDragonGate, "Image13", kGatekeeper);
}

}  // namespace mistrada
