#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string_view>
#include <vector>

#include "window/ControlLayout.h"

namespace mistrada {

// The drawing an image control shows, ready to paint at the control's
// top-left: stretched to the control's size where the layout says so,
// otherwise at the drawing's own size. Drawn with `ratio` device pixels to
// a window pixel, so it stays sharp on a high-density screen. A control
// whose drawing is missing gets a plain placeholder of the right size.
QPixmap PictureFor(const ControlLayout& image, qreal ratio = 1.0);

// Starts drawing these image controls' pictures at `ratio`, then the icon
// at every size it comes in, one after another on a thread of their own,
// for PictureFor and the icon to take when they are first asked for: what
// the first frame shows is drawn while the window is being built. Called
// once, at start.
void DrawAhead(const std::vector<const ControlLayout*>& images, qreal ratio);

// Where the drawing of an image control lies among the program's resources.
// Two controls may share one drawing.
QString PictureResource(std::string_view control);

// The game's icon, drawn at the sizes desktops ask for.
QIcon GameIcon();

}  // namespace mistrada
