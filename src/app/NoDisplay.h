#pragma once

namespace mistrada {

// Qt ends a program that it cannot give a display with an abort and lines
// that blame the installation. Between these two calls, around the making
// of the application object, Qt's messages are held back: a fatal one
// becomes the game's own single line and exit status 1; otherwise they are
// passed on as usual.
void HoldStartUpMessages();
void ReleaseStartUpMessages();

}  // namespace mistrada
