#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string_view>

#include "window/ControlLayout.h"

namespace mistrada {

// The drawing an image control shows, ready to paint at the control's
// top-left: stretched to the control's size where the layout says so,
// otherwise at the drawing's own size. Drawn with `ratio` device pixels to
// a window pixel, so it stays sharp on a high-density screen. A control
// whose drawing is missing gets a plain placeholder of the right size.
QPixmap PictureFor(const ControlLayout& image, qreal ratio = 1.0);

// Where the drawing of an image control lies among the program's resources.
// Two controls may share one drawing.
QString PictureResource(std::string_view control);

// The game's icon, drawn at the sizes desktops ask for.
QIcon GameIcon();

}  // namespace mistrada
