// The demon castle: in and out from the demon realm, and its three fights.
#include "game/finale/DemonCastle.h"

#include "game/Unit1.h"

namespace mistrada {

// The way in keeps the music and the rank of the realm outside.
void TForm1::Button95Click(Sender) {
    HideControl("Panel33");
    ShowControl("Panel34");
}

void TForm1::Button99Click(Sender) {
    HideControl("Panel34");
    ShowControl("Panel33");
    State.EnemyRank = kDemonRealmRank;
}

// The progress moves on as the fight begins: the hero cannot flee and a
// death ends the run, so a fight begun is a fight won.
void TForm1::StartCastleBattle(const CastleBattle& battle) {
    State.EnemyRank = battle.enemyRank;
    if (!battle.ownButton.empty()) {
        HideControl(battle.ownButton);
        ShowControl(battle.nextButton);
    }
    StartBattle("Panel34", battle.foe.enemy, battle.foe.afterBattle, battle.foe.openingLine);
}

}  // namespace mistrada
