// The golden spring: a bath that gives one level the first time, and the
// hermit who trades the Dragon Gate's pass for the legendary egg.
#include "game/Unit1.h"
#include "game/battle/BattleStep.h"

namespace mistrada {
namespace {

constexpr std::string_view kSpringPortraits[] = {"Image30"};
constexpr TalkPlace kGoldenSpring{"Memo5", kSpringPortraits};

}  // namespace

void TForm1::Button34Click(Sender) {
    ShowControl("Panel13");
    HideControl("Panel15");
    SetMessageLines("ジェニファは黄金の泉につかった。");
    HideControl("Image30");
    HideControl("Memo5");
    // Only the first bath does more than wet the hero.
    if (State.SpringBathed == 0) {
        SwitchMusic(Cue::FieldMusic, Cue::EventMusic);
        SetCaption("Label36", "ジェニファはＬＶが上がった。");
        LevelUp(gains::GoldenSpring);
        State.SpringBathed = 1;
    }
    State.BattleStep = battle_step::SpringBath;
}

void TForm1::Button35Click(Sender) {
    static constexpr TalkRule kHermit[] = {
        {[](const GameState& s) { return s.EggQuest == 4; }, "泉仙人",
         "「本当にありがたい。お主には感謝しとるよ。大魔王を倒せるといいな。がんばんなさい。」"},
        {[](const GameState& s) { return s.EggQuest <= 2; }, "泉仙人",
         "「ふぉっふぉっふぉ、健康になるから泉につかっていきなさい。ところでタマゴが食べたいのぉー。」"},
        {[](const GameState& s) { return s.EggQuest == 3; }, "泉仙人",
         "「おぉ！お主の持っとるのはタマゴじゃないか！わざわざ私のために持って来てくれたのか？ありがたいなぁー。ご褒美に登竜門の通行証を上げよう。」",
         &TForm1::Advance<&GameState::EggQuest, 4>},  // the egg for the gate pass
    };
    Talk(kGoldenSpring, "Image30", kHermit);
}

}  // namespace mistrada
