// A battle begins. Whoever starts one (a direction button, the sentry, the
// demon castle) hands over the same things, so the commands and the turn
// engine find every battle alike.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::StartBattle(std::string_view fromPanel, const Enemy& enemy, std::int32_t afterBattle,
                         std::string_view openingLine) {
    State.AfterBattle = afterBattle;
    if (!fromPanel.empty()) HideControl(fromPanel);
    BeginBattle(enemy, openingLine);
}

// BattleStep stays idle: the message panel waits for a command.
void TForm1::BeginBattle(const Enemy& enemy, std::string_view openingLine) {
    SwitchMusic(Cue::FieldMusic, Cue::BattleMusic);
    ShowControl(enemy.picture);
    ShowControl("Panel12");
    ShowControl("Panel13");
    State.EnemyHP = enemy.hp;
    State.EnemyName = enemy.name;
    SetMessageLines(openingLine);
}

}  // namespace mistrada
