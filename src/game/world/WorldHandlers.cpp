// Travel and the direction moves, by the names the layout gives them.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::AddWorldHandlers(HandlerTable& table) {
    (void)table;
}

}  // namespace mistrada
