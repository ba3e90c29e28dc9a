// The battle commands and the message panel, by the names the layout gives them.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::AddBattleHandlers(HandlerTable& table) {
    table.emplace("Panel13Click", &TForm1::Panel13Click);
    table.emplace("Label34Click", &TForm1::Label34Click);
    table.emplace("Label43Click", &TForm1::Label43Click);
    table.emplace("Label44Click", &TForm1::Label44Click);
}

}  // namespace mistrada
