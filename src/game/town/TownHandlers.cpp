// The towns' talks, the shop and the inns, by the names the layout gives them.
#include "game/Unit1.h"
#include "game/town/Shop.h"

namespace mistrada {

void TForm1::AddTownHandlers(HandlerTable& table) {
    // The tavern, the Dragon Castle with the king's question, and the town gate.
    table.emplace("Button1Click", &TForm1::Button1Click);
    table.emplace("Button2Click", &TForm1::Button2Click);
    table.emplace("Button4Click", &TForm1::Button4Click);
    table.emplace("Button5Click", &TForm1::Button5Click);
    table.emplace("Button13Click", &TForm1::Button13Click);
    table.emplace("Button14Click", &TForm1::Button14Click);
    table.emplace("Button15Click", &TForm1::Button15Click);
    table.emplace("Button16Click", &TForm1::Button16Click);
    table.emplace("BitBtn1Click", &TForm1::BitBtn1Click);
    table.emplace("BitBtn2Click", &TForm1::BitBtn2Click);
    table.emplace("Button7Click", &TForm1::Button7Click);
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
