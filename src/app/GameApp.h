#pragma once

class QApplication;

namespace mistrada {
struct LaunchOptions;
}

namespace mistrada {

// Creates the window from its layout, runs FormCreate, shows the window
// and runs the event loop until it closes.
int RunGame(QApplication& app, const LaunchOptions& options);

}  // namespace mistrada
