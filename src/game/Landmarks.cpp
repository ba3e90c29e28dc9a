/*
 * Answers the landmark queries by walking the window's layout and a few fixed name lists. Places
 * are found by shape: a top-level panel at the location column's left edge. Screens and waiting
 * messages are found by name, and prices come from the shop's goods table. Every lookup is a
 * linear scan.
 */
#include "game/Landmarks.h"

#include <algorithm>

#include "game/town/Shop.h"
#include "game/world/Roster.h"
#include "window/layout/LocationParts.h"

namespace mistrada {
namespace {

// The prologue, the two questions, the game-over label.
constexpr std::string_view kScreens[] = {landmarks::kPrologue, "Panel8", "Panel23", landmarks::kGameOver};

// Clicked to go on, where shown.
constexpr std::string_view kWaiting[] = {landmarks::kPrologue, landmarks::kMessagePanel};

template <typename Names>
bool Among(const Names& names, std::string_view name) {
    // std::begin and std::end let this serve both the C arrays above and the std::arrays of
    // Landmarks.h.
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

namespace landmarks {

bool IsPlace(const WindowModel& window, int index) {
    const ControlLayout& design = window.Design(index);
    // A panel nested in another control, or a top-level panel at another left edge, is not a
    // place.
    return design.kind == ControlKind::Panel && !window.ParentOf(index) && design.left == location::kLeft;
}

std::optional<int> PlaceTitleOf(const WindowModel& window, int place) {
    // Only indices after the place are searched, and ParentOf must equal place exactly, so a
    // grandchild never counts.
    for (int i = place + 1; i < window.Count(); ++i) {
        if (window.ParentOf(i) != place) continue;
        const ControlLayout& design = window.Design(i);
        const bool text = design.kind == ControlKind::Label || design.kind == ControlKind::Edit;
        // A clickable label or edit box is an entry, not a title; the first plain one in layout
        // order wins.
        if (text && design.onClick.empty()) return i;
    }
    return std::nullopt;
}

std::optional<int> ShownPlace(const WindowModel& window) {
    for (int i = 0; i < window.Count(); ++i) {
        // If several places were shown, the lowest layout index would be returned.
        if (IsPlace(window, i) && window.IsShown(i)) return i;
    }
    return std::nullopt;
}

bool IsMenu(std::string_view panel) { return Among(kMenus, panel); }

std::optional<int> PriceOf(std::string_view label) {
    for (const Goods& goods : ShopGoods()) {
        // Exact label match; a label not on the shelf gives nullopt, not a zero price.
        if (goods.label == label) return goods.price;
    }
    return std::nullopt;
}

bool IsEnemyPicture(std::string_view picture) { return Among(kEnemyPictures, picture); }

}  // namespace landmarks

bool BeginsScreen(const WindowModel& window, int control) {
    const std::string_view name = window.Design(control).name;
    // A place counts by shape, so a new place needs no listing. Questions, the prologue and the
    // game over count by name, and enemies by picture.
    return landmarks::IsPlace(window, control) || Among(kScreens, name) || landmarks::IsEnemyPicture(name);
}

std::optional<std::string_view> WaitingMessage(const WindowModel& window) {
    // kWaiting's order decides when both are shown: the prologue comes before the message panel.
    for (const std::string_view name : kWaiting) {
        if (window.IsShown(name)) return name;
    }
    return std::nullopt;
}

}  // namespace mistrada
