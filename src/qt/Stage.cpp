#include "qt/Stage.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>

namespace mistrada {
namespace {

// What straight on the stage is drawn in the window's colour: a label
// with no colour of its own fills itself with it, and the style outlines a
// memo's frame in a shade of it. Pictures and panels never show it. Inside
// a panel a control takes the panel's colour instead, through its palette.
bool FollowsTheGround(const QWidget* child) {
    if (const auto* label = dynamic_cast<const LabelWidget*>(child)) return label->FollowsItsParentsColour();
    return qobject_cast<const QPlainTextEdit*>(child) != nullptr;
}

}  // namespace

Stage::Stage(QWidget* parent) : Clickable(parent) {
    setObjectName(QStringLiteral("stage"));
}

void Stage::SetGround(QColor colour) {
    if (colour == ground_) return;
    ground_ = colour;
    // A hidden control takes the colour as it is shown (eventFilter).
    for (QObject* child : children()) {
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isVisible()) Colour(static_cast<QWidget*>(child));
    }
    update(Bare());
}

void Stage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& rect : event->region()) painter.fillRect(rect, ground_);
}

void Stage::childEvent(QChildEvent* event) {
    Clickable::childEvent(event);
    if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
}

// A control shown takes the colour it missed while hidden, before it is
// drawn.
bool Stage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->parent() == this) Colour(static_cast<QWidget*>(watched));
    return Clickable::eventFilter(watched, event);
}

void Stage::Colour(QWidget* child) const {
    if (!ground_.isValid() || !FollowsTheGround(child)) return;
    if (child->palette().color(QPalette::Window) == ground_) return;
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, ground_);
    child->setPalette(palette);
}

// The controls that fill themselves keep what they drew, unless their own
// colour changed (they repaint themselves then).
QRegion Stage::Bare() const {
    QRegion bare(rect());
    for (QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && widget->isVisible() && widget->autoFillBackground()) bare -= widget->geometry();
    }
    return bare;
}

}  // namespace mistrada
