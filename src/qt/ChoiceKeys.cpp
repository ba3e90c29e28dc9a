#include "qt/ChoiceKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "qt/Keyboard.h"

namespace mistrada {

int ArrowStep(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            return -1;
        case Qt::Key_Down:
        case Qt::Key_Right:
            return +1;
        default:
            return 0;
    }
}

ChoiceKeys::ChoiceKeys(QWidget& window, std::function<void(bool)> walk)
    : QObject(&window), window_(window), walk_(std::move(walk)) {
    time_.start();
    // Every key of the window's controls passes here first, whichever has
    // the keyboard, and before any of them acts on it.
    qApp->installEventFilter(this);
}

ChoiceKeys::~ChoiceKeys() { qApp->removeEventFilter(this); }

bool ChoiceKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    if (!watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != &window_) return false;
    return Filter(target, static_cast<QKeyEvent&>(*event));
}

// True: the key is taken here and goes no further.
bool ChoiceKeys::Filter(QWidget* target, QKeyEvent& key) {
    if (const int step = ArrowStep(key)) {
        if (key.type() == QEvent::KeyPress) walk_(step > 0);
        return true;
    }
    if (!IsPressKey(key)) return false;
    const bool acts = key.type() == QEvent::KeyPress ? guard_.Pressed(key.key(), Now(), key.isAutoRepeat())
                                                     : guard_.Released(key.key(), Now(), key.isAutoRepeat());
    if (acts) return false;
    // A button pressed before the screen changed comes up without a click.
    if (auto* button = qobject_cast<QAbstractButton*>(target); button && key.type() == QEvent::KeyRelease) {
        button->setDown(false);
    }
    return true;
}

}  // namespace mistrada
