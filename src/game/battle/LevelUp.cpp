// A level gained: one more level, a drawn gain of hit points, fully healed.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::LevelUp(const LevelGain& gain) {
    State.Level += 1;
    SetCaption("Label15", State.Level);
    Reseed();
    State.Roll = gain.factor * (Draw(gain.draws) + gain.offset);
    State.MaxHP += State.Roll;
    State.HP = State.MaxHP;
    SetCaption("Label13", State.MaxHP);
    SetCaption("Label11", State.HP);
}

}  // namespace mistrada
