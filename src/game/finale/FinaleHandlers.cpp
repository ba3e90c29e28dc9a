// The demon castle and the credits, by the names the layout gives them.
#include "game/Unit1.h"
#include "game/finale/DemonCastle.h"

namespace mistrada {

void TForm1::AddFinaleHandlers(HandlerTable& table) {
    table.emplace("Button95Click", &TForm1::Button95Click);
    table.emplace("Button99Click", &TForm1::Button99Click);
    for (const CastleBattle& battle : kCastleBattles) {
        table.emplace(battle.handler, [&battle](TForm1& form, Sender) { form.StartCastleBattle(battle); });
    }
    table.emplace("Timer2Timer", &TForm1::Timer2Timer);
}

}  // namespace mistrada
