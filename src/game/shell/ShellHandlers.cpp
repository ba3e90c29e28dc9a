// The game shell's handlers, by the names the layout gives them.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::AddShellHandlers(HandlerTable& table) {
    table.emplace("FormCreate", &TForm1::FormCreate);
    table.emplace("Label3Click", &TForm1::Label3Click);
    table.emplace("Panel1Click", &TForm1::Panel1Click);
    table.emplace("Label40Click", &TForm1::Label40Click);
    table.emplace("Timer1Timer", &TForm1::Timer1Timer);
}

}  // namespace mistrada
