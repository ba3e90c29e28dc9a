#include "game/KeyboardOrder.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "game/Landmarks.h"

namespace mistrada {
namespace {

// The places first, then the game's menus in their order, then the rest.
constexpr int kRest = 4;

// A control's top-left corner in window pixels, as laid out, and the panel
// straight on the window that holds it (itself, if it is one).
struct Placed {
    int x = 0;
    int y = 0;
    int outermost = 0;
};

Placed PlaceInWindow(const WindowModel& window, int index) {
    Placed placed;
    for (std::optional<int> at = index; at; at = window.ParentOf(*at)) {
        placed.x += window.Design(*at).left;
        placed.y += window.Design(*at).top;
        placed.outermost = *at;
    }
    return placed;
}

int RankOf(const WindowModel& window, int outermost) {
    if (landmarks::IsPlace(window, outermost)) return 0;
    for (const landmarks::MenuPanel& menu : landmarks::kMenuPanels) {
        if (menu.panel == window.Design(outermost).name) return menu.rank;
    }
    return kRest;
}

}  // namespace

bool IsKeyboardStop(const WindowModel& window, int index) {
    const ControlLayout& design = window.Design(index);
    switch (design.kind) {
        case ControlKind::Button:
        case ControlKind::BitButton:
            return true;
        case ControlKind::Panel:
        case ControlKind::Label: {
            if (design.onClick.empty()) return false;
            const auto parent = window.ParentOf(index);
            return !parent || window.Design(*parent).onClick != design.onClick;
        }
        default:
            return false;
    }
}

std::vector<int> KeyboardOrder(const WindowModel& window) {
    std::vector<std::tuple<int, int, int, int>> keyed;  // region, top, left, layout index
    for (int i = 0; i < window.Count(); ++i) {
        if (!IsKeyboardStop(window, i)) continue;
        const Placed placed = PlaceInWindow(window, i);
        keyed.emplace_back(RankOf(window, placed.outermost), placed.y, placed.x, i);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> order;
    for (const auto& key : keyed) order.push_back(std::get<3>(key));
    return order;
}

}  // namespace mistrada
