#include "app/FirstFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace mistrada {
namespace {

// Sees the first paint go by; the frame is flushed to the window as soon
// as that paint returns, so the next turn of the event loop finds it sent.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget& widget, std::function<void()> then) : QObject(&widget), then_(std::move(then)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                // Waits until the display has handled everything sent so far.
                QGuiApplication::sync();
                std::exchange(then_, {})();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void WhenFirstFrameOnScreen(QWidget& widget, std::function<void()> then) {
    new FirstPaintWatch(widget, std::move(then));
}

}  // namespace mistrada
