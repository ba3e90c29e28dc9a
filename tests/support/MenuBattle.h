#pragma once

#include <string>
#include <string_view>

#include "support/BattleFixture.h"

namespace mistrada::testing {

// Out in the field with some hit points lost, ready to meet an enemy. What
// the hero holds is got the way the game gives it: bought over the shop's
// counter, or found on the forest floor.
struct MenuBattle : FieldGame {
    MenuBattle() { SetHitPoints(12, 30); }

    void SetHitPoints(std::int32_t hp, std::int32_t maxHP) {
        form.State.HP = hp;
        form.State.MaxHP = maxHP;
        window.SetCaption("Label11", std::to_string(hp));
        window.SetCaption("Label13", std::to_string(maxHP));
    }

    // A purchase at the shop's counter, with just the money for it.
    void Buy(std::string_view goods, std::int32_t price) {
        window.ShowControl("Panel5");
        form.State.Money = price;
        form.Click(goods);
        window.HideControl("Panel5");
    }
    void BuyHerb() { Buy("Label27", 20); }
    void BuySuperHerb() { Buy("Label28", 70); }

    // The tear's find in the forest, taken and clicked away; the hero is
    // left in the forest, where the find was.
    void FindTheTear() {
        window.HideControl(here);
        window.ShowControl("Panel13");
        form.State.BattleStep = 14;
        form.Click("Form1");
        form.Click("Form1");
        here = "Panel22";
    }

    // A zombie appears, as on the road outside Onion Town.
    void MeetZombie(std::int32_t hp = 4) { Meet(Enemy{"ゾンビ", hp, "Image19"}); }

    // The item entries the hero can see in the item menu.
    int ItemsOnOffer() const {
        int n = 0;
        for (auto entry : {"Label60", "Label61", "Label77"}) n += window.IsVisible(entry) ? 1 : 0;
        return n;
    }
};

}  // namespace mistrada::testing
