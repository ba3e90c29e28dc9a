#pragma once

#include <functional>

#include "input/PadControls.h"

namespace mistrada {

class FormView;

// What a game controller does to the window: the D-pad and the left stick
// walk the choices as Tab and Shift+Tab do; A presses the choice, as Space;
// B goes on where a message waits, as a click on it; Start opens the
// right-click menu; the shoulder buttons zoom (`zoom(+1)` in, `zoom(-1)`
// out). A and B go through the same mash guard as the keys.
void PlayPad(FormView& view, const PadInput& input, const std::function<void(int)>& zoom);

}  // namespace mistrada
