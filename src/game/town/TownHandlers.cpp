// The towns' talks, the shop and the inns, by the names the layout gives them.
#include "game/Unit1.h"
#include "game/town/Shop.h"

namespace mistrada {

void TForm1::AddTownHandlers(HandlerTable& table) {
    // The shop and the inns.
    table.emplace("Button9Click", &TForm1::Button9Click);
    for (const Goods& goods : ShopGoods()) {
        table.emplace(goods.handler, [&goods](TForm1& f, Sender) { f.Buy(goods); });
    }
    table.emplace("Button10Click", &TForm1::Button10Click);
    table.emplace("Button11Click", &TForm1::Button11Click);
    table.emplace("Button12Click", &TForm1::Button12Click);
    table.emplace("Button69Click", &TForm1::Button69Click);
    table.emplace("Button71Click", &TForm1::Button71Click);
    table.emplace("Button72Click", &TForm1::Button72Click);
}

}  // namespace mistrada
