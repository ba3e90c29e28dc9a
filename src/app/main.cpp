// mistrada3: the game, in a window, recorded as it is played.
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/NoDisplay.h"
#include "qt/GameFont.h"

int main(int argc, char** argv) {
    // A log reader that has gone (a launcher's pipe, `| head -1`) must not
    // end the game at its next line on stderr: the write fails, quietly,
    // and the game goes on.
    std::signal(SIGPIPE, SIG_IGN);
    // Read before Qt starts, so the help, the version and a mistyped option
    // need no display.
    const mistrada::ParsedCommandLine command = mistrada::ParseCommandLine(argc, argv);
    if (command.exitStatus) {
        std::fputs(command.text.c_str(), command.toStderr ? stderr : stdout);
        return *command.exitStatus;
    }
    if (const std::string problem = mistrada::CheckNamedFiles(command.options); !problem.empty()) {
        std::fputs(problem.c_str(), stderr);
        return 2;
    }
    // The fonts are looked up while Qt connects to the display.
    std::thread fonts(mistrada::LoadFontConfiguration);
    // Without a display: one line saying so and how to run headless.
    mistrada::HoldStartUpMessages();
    // Qt gets the program's name only: every option is the game's own.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    mistrada::ReleaseStartUpMessages();
    fonts.join();
    return mistrada::RunGame(app, command.options);
}
