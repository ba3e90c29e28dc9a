#include "qt/FocusMark.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace mistrada {
namespace {

// A label's box is just its text: the mark stands a little outside it. A
// panel's mark stands inside its bevels.
constexpr QMargins kRoundLabel(2, 1, 2, 1);
constexpr QMargins kInsidePanel(-4, -4, -4, -4);

}  // namespace

FocusMark::FocusMark(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusMark::Follow(QWidget* control) {
    if (!control || !control->parentWidget() || qobject_cast<QAbstractButton*>(control)) control = nullptr;
    Watch(control);
    control_ = control;
    if (!control) {
        hide();
        return;
    }
    setParent(control->parentWidget());
    Place();
    raise();
}

// Hides or shows, moves and resizes the mark after its control.
void FocusMark::Place() {
    QWidget* control = control_;
    const QWidget* window = control ? control->window() : nullptr;
    if (!control || !control->isVisibleTo(window)) {
        hide();
        return;
    }
    const bool label = qobject_cast<QLabel*>(control) != nullptr;
    setGeometry(control->geometry() + (label ? kRoundLabel : kInsidePanel));
    // Seen on whatever the control is drawn on: white on dark, black on light.
    colour_ = control->palette().color(QPalette::Window).lightness() < 128 ? Qt::white : Qt::black;
    show();
    update();
}

// A panel hidden with the control still in it hides the control as well:
// the control and each of its containers are watched.
void FocusMark::Watch(QWidget* control) {
    for (const auto& widget : watched_) {
        if (widget) widget->removeEventFilter(this);
    }
    watched_.clear();
    for (QWidget* widget = control; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.emplace_back(widget);
    }
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Hide:
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (control_) Place();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace mistrada
