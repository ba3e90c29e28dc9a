#include "game/Landmarks.h"

#include <algorithm>

#include "game/world/Roster.h"
#include "window/layout/LocationParts.h"

namespace mistrada {
namespace {

// The prologue, the two questions, the game-over label.
constexpr std::string_view kScreens[] = {landmarks::kPrologue, "Panel8", "Panel23", landmarks::kGameOver};

// Clicked to go on, where shown.
constexpr std::string_view kWaiting[] = {landmarks::kPrologue, landmarks::kMessagePanel};

}  // namespace

bool BeginsScreen(const WindowModel& window, int control) {
    const ControlLayout& design = window.Design(control);
    const bool place = design.kind == ControlKind::Panel && !window.ParentOf(control) && design.left == location::kLeft;
    const auto named = [&](const auto& names) { return std::find(std::begin(names), std::end(names), design.name) != std::end(names); };
    return place || named(kScreens) || named(kEnemyPictures);
}

std::optional<std::string_view> WaitingMessage(const WindowModel& window) {
    for (const std::string_view name : kWaiting) {
        if (window.IsShown(name)) return name;
    }
    return std::nullopt;
}

}  // namespace mistrada
