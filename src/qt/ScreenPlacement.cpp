#include "qt/ScreenPlacement.h"

#include <algorithm>

namespace mistrada {
namespace {

// One axis: pulled back so the far edge fits, then forward so the near
// edge is on screen, which wins when both cannot hold.
int Fit(int wanted, int length, int start, int span) {
    const int end = start + span;
    return std::max(std::min(wanted, end - length), start);
}

}  // namespace

QPoint PlaceOnScreen(QPoint wanted, QSize frame, QRect available) {
    return {Fit(wanted.x(), frame.width(), available.x(), available.width()),
            Fit(wanted.y(), frame.height(), available.y(), available.height())};
}

}  // namespace mistrada

namespace mistrada {

bool IsWhollyOnAScreen(QRect frame, const std::vector<QRect>& screens) {
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) { return screen.contains(frame); });
}

QPoint CentredOn(QSize frame, QRect available) {
    return {available.x() + (available.width() - frame.width()) / 2,
            available.y() + (available.height() - frame.height()) / 2};
}

}  // namespace mistrada
