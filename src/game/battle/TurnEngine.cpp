// The message panel's click (also a click on its lines or on the bare
// window): what it does depends on BattleStep. In a battle it plays the
// enemy's reply or the victory, then ends the battle; after a scene's
// message it performs that scene's continuation.
#include "game/Unit1.h"
#include "game/battle/BattleStep.h"

namespace mistrada {

void TForm1::Panel13Click(Sender) {
    struct Step {
        std::int32_t battleStep;
        void (TForm1::*run)();
    };
    // Tested one after another in this order. Each step leaves BattleStep
    // idle, at 3, or at a value tested earlier, so a click performs exactly
    // one step. The title, the prologue and idle have none.
    static constexpr Step kSteps[] = {
        {battle_step::FindTaken, &TForm1::BackIntoTheForest},
        {battle_step::TearOnTheGround, &TForm1::TakeTheTear},
        {battle_step::CastleFoeLevelUp, &TForm1::BackIntoTheDemonCastle},
        {battle_step::DoorOfLightLevelUp, &TForm1::IntoTheDemonRealm},
        {battle_step::KeyOnTheGround, &TForm1::TakeTheKey},
        {battle_step::PowerUp, &TForm1::AfterPowerUp},
        {battle_step::Dream, &TForm1::MorningAfterTheDream},
        {battle_step::SentryLevelUp, &TForm1::IntoThePhantomKingdom},
        {battle_step::DragonGateLevelUp, &TForm1::OntoTheDragonPlain},
        {battle_step::RuinsMessage, &TForm1::AfterRuinsMessage},
        {battle_step::SpringBath, &TForm1::AfterSpringBath},
        {battle_step::BattleOver, &TForm1::EndBattle},
        {battle_step::EnemyReply, &TForm1::ReplyOrFall},
    };
    for (const auto& step : kSteps) {
        if (State.BattleStep == step.battleStep) (this->*step.run)();
    }
}

}  // namespace mistrada
