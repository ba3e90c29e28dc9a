// Step 3 of the turn engine: the battle is over. The dead hero gets the
// game-over screen; a victory leads on by AfterBattle: to one of two
// panels of the area, to a scripted level-up, or to the ending.
#include <array>

#include "game/Unit1.h"
#include "game/battle/BattleStep.h"
#include "game/world/Roster.h"

namespace mistrada {
namespace {

// The field codes: the two panels a won battle puts the hero on, by a
// draw of 0..1. Never the panel the battle was met on.
struct FieldReturn {
    std::int32_t afterBattle;
    std::array<std::string_view, 2> panels;
};

constexpr FieldReturn kFieldReturns[] = {
    {1, {"Panel10", "Panel11"}},
    {2, {"Panel10", "Panel14"}},
    {3, {"Panel11", "Panel9"}},
    {4, {"Panel20", "Panel21"}},
    {5, {"Panel19", "Panel21"}},
    {6, {"Panel22", "Panel20"}},
    {8, {"Panel32", "Panel33"}},
    {9, {"Panel31", "Panel33"}},
    {10, {"Panel32", "Panel31"}},
};

}  // namespace

void TForm1::EndBattle() {
    for (const auto picture : kEnemyPictures) HideControl(picture);
    HideControl("Panel13");
    if (State.AfterBattle == after_battle::HeroDied) {
        // Only the game-over label leads on; BattleStep stays 3.
        SwitchMusic(Cue::BattleMusic, Cue::GameOverMusic);
        ShowControl("Label40");
        HideControl("Panel2");
        return;
    }
    SwitchMusic(Cue::BattleMusic, Cue::FieldMusic);
    switch (State.AfterBattle) {
    case after_battle::Sentry:
        ScriptedLevelUp(battle_step::SentryLevelUp, gains::Sentry);
        State.KingdomStage = 1;  // the sentry lets the hero in now
        return;
    case after_battle::DemonCastleFoe:
        ScriptedLevelUp(battle_step::CastleFoeLevelUp, gains::DemonCastleFoe);
        return;
    case after_battle::DemonKing:
        StartEnding();
        return;
    default:
        break;
    }
    for (const auto& field : kFieldReturns) {
        if (field.afterBattle != State.AfterBattle) continue;
        Reseed();
        State.Roll = Draw(2);
        State.BattleStep = battle_step::Idle;
        ShowControl(field.panels[State.Roll]);
    }
}

// A scripted foe's reward: a level, with the fanfare, and one more click.
void TForm1::ScriptedLevelUp(std::int32_t battleStep, const LevelGain& gain) {
    ShowControl("Panel13");
    SwitchMusic(Cue::FieldMusic, Cue::EventMusic);
    State.BattleStep = battleStep;
    SetMessageLines("ジェニファはＬＶが上がった。");
    LevelUp(gain);
}

// The demon king is beaten: the credits roll on Timer2 from here.
void TForm1::StartEnding() {
    State.BattleStep = battle_step::Idle;
    SwitchMusic(Cue::FieldMusic, Cue::EndingMusic);
    HideControl("Panel2");
    SetTimerEnabled("Timer2", true);
    ShowControl("Label75");
    ShowControl("Panel35");
    ShowControl("Panel36");
    ShowControl("Image51");
}

}  // namespace mistrada
