// The battle commands and the message panel, by the names the layout gives them.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::AddBattleHandlers(HandlerTable& table) {
    table.emplace("Panel13Click", &TForm1::Panel13Click);
}

}  // namespace mistrada
