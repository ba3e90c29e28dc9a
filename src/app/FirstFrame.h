#pragma once

#include <functional>

class QWidget;

namespace mistrada {

// Calls `then` once the widget's first frame has reached the screen: its
// first paint has been handed to the display and the display has taken it
// (a round trip), not merely drawn into a picture of our own.
void WhenFirstFrameOnScreen(QWidget& widget, std::function<void()> then);

}  // namespace mistrada
