#pragma once

#include <QFont>
#include <iosfwd>

#include "window/ControlLayout.h"

namespace mistrada {

// The font of a control: the face it asks for, then a close Japanese
// proportional Gothic, so kana and kanji never show as boxes.
QFont GameFont(const FontStyle& style);

// Says on `err`, in one line, when no Japanese face is installed at all.
// Returns whether one is.
bool CheckJapaneseFont(std::ostream& err);

}  // namespace mistrada
