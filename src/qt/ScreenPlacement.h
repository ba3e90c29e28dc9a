#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace mistrada {

// Where a window goes that asks for `wanted` (the top-left corner of its
// frame) on a screen whose free area is `available`: exactly there wherever
// the whole frame `frame` fits, otherwise moved just enough to fit. A frame
// larger than the free area keeps its top-left corner, and so its title
// bar, on the screen.
QPoint PlaceOnScreen(QPoint wanted, QSize frame, QRect available);

}  // namespace mistrada

namespace mistrada {

// Whether `frame` lies wholly within one of `screens` (their free areas).
bool IsWhollyOnAScreen(QRect frame, const std::vector<QRect>& screens);

// The top-left corner that centres `frame` on `available`.
QPoint CentredOn(QSize frame, QRect available);

}  // namespace mistrada
