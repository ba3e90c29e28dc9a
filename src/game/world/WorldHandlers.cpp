// Travel and the direction moves, by the names the layout gives them.
#include "game/Unit1.h"
#include "game/world/Directions.h"
#include "game/world/Travel.h"

namespace mistrada {

void TForm1::AddWorldHandlers(HandlerTable& table) {
    // The plain ways between places: one routine, a row each.
    for (const TravelMove& move : TravelMoves()) {
        table.emplace(move.handler, [&move](TForm1& form, Sender) { form.Travel(move); });
    }
    // The direction buttons of the open country: one routine, a row each.
    for (const auto& row : DirectionRows()) {
        table.emplace(row.handler, [&row](TForm1& form, Sender) { form.MoveInDirection(row); });
    }
    // These two look at the ground before they move; the forest's exit
    // never meets an enemy.
    table.insert_or_assign("Button61Click", &TForm1::Button61Click);
    table.insert_or_assign("Button62Click", &TForm1::Button62Click);
    table.emplace("Button51Click", &TForm1::Button51Click);
}

}  // namespace mistrada
