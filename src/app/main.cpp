// mistrada3: the game. One run of the program is one game.
#include <QApplication>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return mistrada::RunGame(app);
}
