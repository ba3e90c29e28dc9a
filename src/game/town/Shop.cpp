// Edson's general store in Onion Town: six weapons and two herbs. What is
// still for sale is the goods labels left showing.
#include "game/town/Shop.h"

#include "game/Unit1.h"
#include "game/items/Items.h"
#include "window/Dialogue.h"

namespace mistrada {
namespace {

constexpr std::string_view kShopkeeper = "雑貨屋";

// The goods as they stand in the shop, top to bottom. The axe's label
// number is out of step with its place; the weapon indices follow the price.
constexpr Goods kGoods[] = {
    {"Label21Click", "Label21", 50, Weapon{1, "銀のつるぎ"}},
    {"Label22Click", "Label22", 100, Weapon{2, "金のつるぎ"}},
    {"Label24Click", "Label24", 200, Weapon{3, "夢心地の斧"}},
    {"Label23Click", "Label23", 500, Weapon{4, "破壊のつるぎ"}},
    {"Label25Click", "Label25", 1000, Weapon{5, "魔神のつるぎ"}},
    {"Label26Click", "Label26", 3000, Weapon{6, "究極のムチ"}},
    {"Label27Click", "Label27", 20, &items::Herb},
    {"Label28Click", "Label28", 70, &items::SuperHerb},
};

}  // namespace

std::span<const Goods> ShopGoods() { return kGoods; }

// Entering the shop. The watchman at the gate may still be talking; his
// words go first. The two stored messages serve every purchase until the
// hero comes in again.
void TForm1::Button9Click(Sender) {
    HideControl("Memo5");
    HideControl("Image13");
    ShowControl("Image8");
    ShowControl("Memo5");
    ShowControl("Panel5");
    HideControl("Panel4");
    State.ShopPoorText = LayOutDialogue(
        kShopkeeper,
        "「それを買うにはお金が足りないな。いくらジェニファでもまけることは出来ないんだよ。悪いが出直して来てくれ。」");
    State.ShopThanksText = LayOutDialogue(
        kShopkeeper, "「毎度あり。それはきっと役に立つぜ。他にも何か買ってくれよ。いい品ばっかりだろ。」");
    ShowDialogue("Memo5", kShopkeeper,
                 "「いらっしゃい。おっ！ジェニファじゃないか。旅に出るんだって？頑張れよ！お前のためにいい品揃えたぜ。何か買ってちょうだいな。」");
}

// A purchase: the money is counted first, and a refusal changes nothing
// but the shopkeeper's words. Bought goods leave the shelf; a weapon never
// comes back, a herb does once it has been used.
void TForm1::Buy(const Goods& goods) {
    if (State.Money < goods.price) {
        SetMemoText("Memo5", State.ShopPoorText);
        return;
    }
    State.Money -= goods.price;
    SystemBeep();
    HideControl(goods.label);
    if (const auto* weapon = std::get_if<Weapon>(&goods.ware)) {
        // Whatever was wielded before is given up, even a better weapon.
        State.Weapon = weapon->index;
        SetCaption("Label17", weapon->name);
    } else {
        const Item& item = *std::get<const Item*>(goods.ware);
        State.ItemCount += 1;
        State.*item.held = 1;
        ShowControl(item.entry);
    }
    SetCaption("Label19", State.Money);
    SetMemoText("Memo5", State.ShopThanksText);
}

}  // namespace mistrada
