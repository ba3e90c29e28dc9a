#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <functional>

#include "qt/SoftenedColour.h"
#include "window/Colour.h"

class QTimer;
class QWidget;

namespace mistrada {

// The window's colour as the view shows it, softened or not, in the
// window's palette.
class ShownWindowColour {
public:
    // Paints `window`'s background; `lookAgain` is called when a colour the
    // game set since is due to be shown, and should call Show.
    ShownWindowColour(QWidget* window, std::function<void()> lookAgain);

    void SetSoftened(bool on) { softened_.SetEnabled(on); }
    // For tests: the clock the softened colours follow, in milliseconds.
    void SetClock(std::function<std::int64_t()> now) { clock_ = std::move(now); }

    // The game's colour is `wanted`; `cycling` tells whether its colour
    // cycle runs.
    void Show(Colour wanted, bool cycling);

private:
    QWidget* window_;
    SoftenedColour softened_;
    QTimer* again_;
    QElapsedTimer time_;
    std::function<std::int64_t()> clock_;
};

}  // namespace mistrada
