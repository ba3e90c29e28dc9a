// The towns' talks, the shop and the inns, by the names the layout gives them.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::AddTownHandlers(HandlerTable& table) {
    (void)table;
}

}  // namespace mistrada
