// The message panel's click: what it does depends on BattleStep. Before
// play (the prologue's pages) and while nothing is pending it does nothing.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::Panel13Click(Sender) {
    // Steps 0, 1 and 100 have nothing to do; the battle and story steps
    // are added with the battles themselves.
}

}  // namespace mistrada
