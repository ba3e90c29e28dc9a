#include "qt/ShownWindowColour.h"

#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "qt/Widgets.h"

namespace mistrada {

ShownWindowColour::ShownWindowColour(QWidget* window, std::function<void()> lookAgain)
    : window_(window), again_(new QTimer(window)) {
    time_.start();
    again_->setSingleShot(true);
    QObject::connect(again_, &QTimer::timeout, window, std::move(lookAgain));
}

void ShownWindowColour::Show(Colour wanted, bool cycling) {
    const std::int64_t now = clock_ ? clock_() : time_.elapsed();
    const SoftenedColour::Shown shown = softened_.Show(wanted, cycling, now);
    if (shown.lookAgainIn) {
        again_->start(static_cast<int>(*shown.lookAgainIn));
    } else {
        again_->stop();
    }
    QPalette palette = window_->palette();
    if (palette.color(QPalette::Window) == ToQColor(shown.colour)) return;
    palette.setColor(QPalette::Window, ToQColor(shown.colour));
    window_->setPalette(palette);
}

}  // namespace mistrada
