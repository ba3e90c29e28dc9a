// The skill and item menus, by the names the layout gives them.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::AddItemHandlers(HandlerTable& table) {
    (void)table;
}

}  // namespace mistrada
