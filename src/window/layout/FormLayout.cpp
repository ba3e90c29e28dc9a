#include "window/layout/FormLayout.h"

namespace mistrada {

std::vector<ControlSpec> FormLayout() {
    std::vector<ControlSpec> all;
    for (auto group : {SceneGraphics(), PrologueAndStatus(), LocationPanels(), TextAndMenus(),
                       CreditPanels(), TimersAndPlayers()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

}  // namespace mistrada
