#pragma once

#include <QString>

class QWidget;

namespace mistrada {

class FormView;

// Makes the game's window readable and playable through assistive
// technology (a screen reader, through AT-SPI): every control a click
// reaches is a push button, or an item of its menu, that its default
// action presses exactly as a click does; names come from the captions;
// decorative pictures are left out, the enemy is named. Call once, before
// the window is shown.
void InstallAccessibleControls();

// What assistive technology calls the control `widget` of `view` shows:
// its caption with runs of blanks said as one, a clickable panel's lines,
// a place's title, the enemy's name.
QString AccessibleNameOf(const FormView& view, const QWidget* widget);

}  // namespace mistrada
