/*
 * Builds the table that names each GameState field, once, at static initialisation. The macro
 * turns a member into its spelled name and its pointer-to-member, so code can reach any field by
 * name without knowing which one it is.
 */
#include "game/GameState.h"

namespace mistrada {

// #name spells the argument itself, so a table name cannot drift from the member's spelling. The
// pointer's type picks the variant's int32_t or string alternative.
#define MISTRADA_FIELD(name) GameStateField{#name, &GameState::name}

// The 32 must match both the list and GameState. A longer list fails to compile, but a shorter one
// leaves value-initialised entries with empty names.
const std::array<GameStateField, 32> kGameStateFields{{
    MISTRADA_FIELD(Money),          MISTRADA_FIELD(MaxHP),         MISTRADA_FIELD(HP),
    MISTRADA_FIELD(Level),          MISTRADA_FIELD(SpringBathed),  MISTRADA_FIELD(Roll),
    MISTRADA_FIELD(Weapon),         MISTRADA_FIELD(EggQuest),      MISTRADA_FIELD(GatePassed),
    MISTRADA_FIELD(ColorPhase),     MISTRADA_FIELD(ItemCount),     MISTRADA_FIELD(HerbCount),
    MISTRADA_FIELD(SuperHerbCount), MISTRADA_FIELD(SkillsLearned), MISTRADA_FIELD(KeyQuest),
    MISTRADA_FIELD(DemonRealmOpen), MISTRADA_FIELD(CreditsTick),   MISTRADA_FIELD(BattleStep),
    MISTRADA_FIELD(QuestAccepted),  MISTRADA_FIELD(EnemyHP),       MISTRADA_FIELD(Damage),
    MISTRADA_FIELD(AfterBattle),    MISTRADA_FIELD(EnemyRank),     MISTRADA_FIELD(KingdomStage),
    MISTRADA_FIELD(WizardQuest),    MISTRADA_FIELD(ThunderLearned), MISTRADA_FIELD(PrincessQuest),
    MISTRADA_FIELD(EyePokeLearned), MISTRADA_FIELD(TearFound),     MISTRADA_FIELD(ShopThanksText),
    MISTRADA_FIELD(ShopPoorText),   MISTRADA_FIELD(EnemyName),
}};

#undef MISTRADA_FIELD

}  // namespace mistrada
