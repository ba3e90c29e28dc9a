// The demon castle and the credits, by the names the layout gives them.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::AddFinaleHandlers(HandlerTable& table) {
    (void)table;
}

}  // namespace mistrada
