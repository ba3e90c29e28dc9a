/*
 * Joins the region groups into the window's single control list, in a fixed order.
 */
#include "window/layout/FormLayout.h"

namespace mistrada {

std::vector<ControlLayout> FormLayout() {
    std::vector<ControlLayout> all;
    // The group order is the stacking order, so SceneGraphics, listed first, lies beneath
    // everything else.
    for (auto group : {SceneGraphics(), PrologueAndStatus(), TownPanels(), ContinentPanels(),
                       KingdomPanels(), DemonRealmPanels(), TextAndMenus(),
                       CreditPanels(), TimersAndPlayers()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

}  // namespace mistrada
