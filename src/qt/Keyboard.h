#pragma once

#include "game/KeyboardOrder.h"

class QKeyEvent;

namespace mistrada {

// Space and Enter (either Enter key) press what has the keyboard, as a
// click does. A key held down presses once.
bool IsPressKey(const QKeyEvent& event);

}  // namespace mistrada
