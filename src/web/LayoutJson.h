#pragma once

#include <string>

#include "window/WindowModel.h"

namespace mistrada {

// The window as laid out, once, as JSON for the page to build its elements
// from: its size and caption, and every control with its design and its
// place in the keyboard's walk. The controls' changing state comes after,
// as changes (ChangeList).
std::string LayoutJson(const WindowModel& window);

}  // namespace mistrada
