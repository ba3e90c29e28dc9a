#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// The game is laid out once, 593 × 386 window pixels; the view shows that
// layout at a zoom. These are the sums behind it, apart from any widget.

namespace mistrada {

// The zooms the player can choose, smallest first.
const std::vector<double>& Zooms();

// A rectangle of the layout as the view shows it: each edge is scaled and
// rounded on its own, so controls that meet at 1× still meet.
QRect Scaled(const QRect& logical, double zoom);
int Scaled(int length, double zoom);

// The zooms whose window (its client area plus the desktop's frame
// `frame`) fits wholly in `available`; at least 1×.
std::vector<double> ZoomsThatFit(QSize available, QSize frame = {});

// The zoom of a first start: the largest whole zoom whose window is at
// most three quarters as high as the screen's available area; at least 1×.
double FirstZoom(QSize available);

// The next zoom up or down from `zoom` among those that fit; `zoom` when
// there is none.
double NextZoom(double zoom, int direction, QSize available, QSize frame = {});

// Full screen: the largest factor, whole or not, at which the layout fits
// `screen` with its aspect kept, and where it stands centred.
double FitFactor(QSize screen);
QRect FittedArea(QSize screen);

}  // namespace mistrada
