#pragma once

#include <QWidget>
#include <functional>
#include <string_view>

#include "window/ControlLayout.h"

namespace mistrada {

// The widget a control of the layout becomes under `parent`, showing the
// layout's text: a panel, a label, a picture, a push button, a place's
// title or the dialogue memo. `click` runs for a click on a control that
// has a click handler. Timers and music players have no widget (null).
QWidget* MakeControlWidget(const ControlLayout& design, QWidget* parent, std::function<void()> click,
                           double zoom = 1.0);

// Shows `text` in a widget made for a control, told to assistive
// technology as well where the widget's name is its text.
void ShowControlText(QWidget* widget, std::string_view text);

}  // namespace mistrada
