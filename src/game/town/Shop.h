#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace mistrada {

struct Item;

// A weapon: its index in the game state and the name the status panel shows.
struct Weapon {
    std::int32_t index;
    std::string_view name;
};

// One of the shop's goods labels: its click, its price, and what it hands
// over, a weapon to wield or an item for the item menu.
struct Goods {
    std::string_view handler;
    std::string_view label;
    std::int32_t price;
    std::variant<Weapon, const Item*> ware;
};

// Every goods label of the shop, top to bottom.
std::span<const Goods> ShopGoods();

}  // namespace mistrada
