// mistrada3: the game. One run of the program is one game.
#include <QApplication>

#include "app/GameApp.h"
#include "app/NoDisplay.h"

int main(int argc, char** argv) {
    // Without a display: one line saying so and how to run headless.
    mistrada::HoldStartUpMessages();
    QApplication app(argc, argv);
    mistrada::ReleaseStartUpMessages();
    return mistrada::RunGame(app);
}
