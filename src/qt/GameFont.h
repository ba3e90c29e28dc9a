#pragma once

#include <QFont>
#include <iosfwd>

#include "window/ControlLayout.h"

namespace mistrada {

// The font of a control: the face it asks for, then a close Japanese
// proportional Gothic, so kana and kanji never show as boxes.
QFont GameFont(const FontStyle& style);

// Has fontconfig read its configuration and its lists of fonts, which the
// game's first text waits for: some 10 ms, worth a thread of its own while
// Qt connects to the display. Safe beside Qt's own use of fontconfig.
void LoadFontConfiguration();

// Says on `err`, in one line, when no Japanese face is installed at all.
// Returns whether one is.
bool CheckJapaneseFont(std::ostream& err);

// Says on `err`, in one line, when the Japanese face the game gets cannot
// draw its text: a damaged font file that a stale fontconfig cache still
// lists draws every kana and kanji as an empty box. Returns whether it
// draws. Loads the face's glyphs, so it is meant for after the first frame.
bool CheckJapaneseGlyphs(std::ostream& err);

}  // namespace mistrada
