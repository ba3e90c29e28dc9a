// Checks the game's Japanese face as the game does, without its window:
// whatever the checks say goes to stderr; the status is 0 when the face is
// listed and draws.
#include <QGuiApplication>
#include <iostream>

#include "qt/GameFont.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool listed = mistrada::CheckJapaneseFont(std::cerr);
    const bool draws = listed && mistrada::CheckJapaneseGlyphs(std::cerr);
    return draws ? 0 : 1;
}
