#pragma once

#include <vector>

#include "window/WindowModel.h"

namespace mistrada {

// Whether the keyboard can stop on the control: every button, and each
// panel or label with a click handler of its own. A label that hands its
// click to its panel's handler (the message panel's lines) is reached
// through the panel.
bool IsKeyboardStop(const WindowModel& window, int index);

// The keyboard stops in the order Tab walks them: the place's buttons top
// to bottom, the battle menus, a question's answers, then the rest (the
// title, the prologue, the message panel, the game-over label). Within one
// of these, top to bottom, then left to right.
std::vector<int> KeyboardOrder(const WindowModel& window);

}  // namespace mistrada
