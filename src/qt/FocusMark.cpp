#include "qt/FocusMark.h"

#include <QAbstractButton>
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
    if (!control || !control->parentWidget() || qobject_cast<QAbstractButton*>(control)) {
        hide();
        return;
    }
    const bool label = qobject_cast<QLabel*>(control) != nullptr;
    setParent(control->parentWidget());
    setGeometry(control->geometry() + (label ? kRoundLabel : kInsidePanel));
    // Seen on whatever the control is drawn on: white on dark, black on light.
    colour_ = control->palette().color(QPalette::Window).lightness() < 128 ? Qt::white : Qt::black;
    raise();
    show();
    update();
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace mistrada
