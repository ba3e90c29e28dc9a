/*
 * Converts between the single 593 × 386 layout and its on-screen size at a zoom. It decides which
 * zooms a window fits, which zoom a first start uses, how to step up or down, and how full screen
 * scales and centres the layout.
 */
#include "qt/Zoom.h"

#include <algorithm>
#include <cmath>

#include "window/layout/FormLayout.h"

namespace mistrada {

// Must stay in ascending order: NextZoom searches the fitting list with upper_bound and
// lower_bound.
const std::vector<double>& Zooms() {
    static const std::vector<double> zooms{1.0, 1.5, 2.0, 2.5, 3.0, 4.0};
    return zooms;
}

// std::lround rounds halves away from zero, so 593 at 1.5× becomes 890.
int Scaled(int length, double zoom) { return static_cast<int>(std::lround(length * zoom)); }

// Scaling both edges instead of the width keeps neighbours meeting. For example, a box at left 1,
// width 1, at 1.5× runs from 2 to 3, and the next box starts at 3.
QRect Scaled(const QRect& logical, double zoom) {
    const int left = Scaled(logical.left(), zoom);
    const int top = Scaled(logical.top(), zoom);
    const int right = Scaled(logical.left() + logical.width(), zoom);
    const int bottom = Scaled(logical.top() + logical.height(), zoom);
    return QRect(left, top, right - left, bottom - top);
}

std::vector<double> ZoomsThatFit(QSize available, QSize frame) {
    std::vector<double> fit;
    for (const double zoom : Zooms()) {
        const bool fits = Scaled(kClientWidth, zoom) + frame.width() <= available.width() &&
                          Scaled(kClientHeight, zoom) + frame.height() <= available.height();
        // 1× is kept even when it does not fit, so the list is never empty.
        if (fits || zoom == 1.0) fit.push_back(zoom);
    }
    return fit;
}

double FirstZoom(QSize available) {
    // Three quarters: a 1080-line screen's available area is a little less
    // than 1080 once panels are taken off, and 2× (772) is still meant.
    const double most = available.height() * 0.75;
    double chosen = 1.0;
    for (const double zoom : ZoomsThatFit(available)) {
        // For an available height of 1040, the limit is 780. At 2× the window is 772 high, so 2 is
        // chosen; 3× would be 1158, too high.
        if (zoom == std::floor(zoom) && kClientHeight * zoom <= most) chosen = zoom;
    }
    return chosen;
}

double NextZoom(double zoom, int direction, QSize available, QSize frame) {
    const std::vector<double> fit = ZoomsThatFit(available, frame);
    if (direction > 0) {
        // A zoom between entries steps to its neighbours: from 1.75, up gives 2.0 and down gives
        // 1.5. At either end the zoom comes back unchanged.
        const auto up = std::upper_bound(fit.begin(), fit.end(), zoom);
        return up == fit.end() ? zoom : *up;
    }
    const auto down = std::lower_bound(fit.begin(), fit.end(), zoom);
    return down == fit.begin() ? zoom : *std::prev(down);
}

double FitFactor(QSize screen) {
    return std::min(static_cast<double>(screen.width()) / kClientWidth,
                    static_cast<double>(screen.height()) / kClientHeight);
}

QRect FittedArea(QSize screen) {
    const double factor = FitFactor(screen);
    const QSize size(std::min(screen.width(), Scaled(kClientWidth, factor)),
                     std::min(screen.height(), Scaled(kClientHeight, factor)));
    // On a 1920 × 1080 screen the factor is about 2.798, giving a 1659 × 1080 area whose left edge
    // is 130. The min() keeps rounding from going past the screen.
    return QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
}

}  // namespace mistrada
