// A click on a direction button of the open country: a random move to a
// neighbouring panel, or an enemy. The lost forest adds its only exit and
// two things to find on the ground of Panel22.
#include "game/Unit1.h"
#include "game/battle/BattleStep.h"
#include "game/world/Directions.h"

namespace mistrada {

namespace {
constexpr std::string_view kSomethingOnTheGround = "ジェニファは何か落ちているのに気が付いた。";
}  // namespace

void TForm1::MoveInDirection(const DirectionRow& row) {
    // The code is written before the draw, battle or not.
    State.AfterBattle = row.afterBattle;
    Reseed();
    State.Roll = Draw(row.n);
    HideControl(row.panel);
    if (State.Roll == 0) {
        BeginBattle(row.enemy, std::string(row.enemy.name) + "が現れた！！");
    } else {
        ShowControl(row.destinations[State.Roll - 1]);
    }
}

// The only way out of the lost forest, and the one forest move that never
// meets an enemy.
void TForm1::Button51Click(Sender) {
    static constexpr std::string_view kWays[] = {"Panel21", "Panel20", "Panel18"};
    Reseed();
    State.Roll = Draw(3);
    HideControl("Panel19");
    ShowControl(kWays[State.Roll]);
}

// North on Panel22: the dragon's tear lies there until it is found.
void TForm1::Button61Click(Sender) {
    if (State.TearFound == 0) {
        NoticeSomethingOnTheGround(battle_step::TearOnTheGround);
        return;
    }
    static const DirectionRow& north = DirectionRowOf("Button61Click");
    MoveInDirection(north);
}

// East on Panel22: the key of the door of light lies there once the hero
// has been told to look for it.
void TForm1::Button62Click(Sender) {
    if (State.KeyQuest == 1) {
        NoticeSomethingOnTheGround(battle_step::KeyOnTheGround);
        return;
    }
    static const DirectionRow& east = DirectionRowOf("Button62Click");
    MoveInDirection(east);
}

// The first half of a find: nothing drawn, no move; the turn engine hands
// the thing over on the next clicks and shows Panel22 again.
void TForm1::NoticeSomethingOnTheGround(std::int32_t battleStep) {
    HideControl("Panel22");
    ShowControl("Panel13");
    SetMessageLines(kSomethingOnTheGround);
    State.BattleStep = battleStep;
}

}  // namespace mistrada
