/*
 * Feeds the game's colour through SoftenedColour with a steady clock, paints the result on every
 * call, and arms a single-shot timer on owner for when a held-back colour is due.
 */
#include "qt/ShownWindowColour.h"

#include <QTimer>
#include <utility>

#include "qt/Widgets.h"

namespace mistrada {

ShownWindowColour::ShownWindowColour(QObject* owner, std::function<void(QColor)> paint,
                                     std::function<void()> lookAgain)
    : paint_(std::move(paint)), again_(new QTimer(owner)) {
    time_.start();
    again_->setSingleShot(true);
    QObject::connect(again_, &QTimer::timeout, owner, std::move(lookAgain));
}

void ShownWindowColour::Show(Colour wanted, bool cycling) {
    const std::int64_t now = clock_ ? clock_() : time_.elapsed();
    const SoftenedColour::Shown shown = softened_.Show(wanted, cycling, now);
    if (shown.lookAgainIn) {
        again_->start(static_cast<int>(*shown.lookAgainIn));
    } else {
        // Stopped when nothing is pending, so an earlier request does not fire later.
        again_->stop();
    }
    paint_(ToQColor(shown.colour));
}

}  // namespace mistrada
