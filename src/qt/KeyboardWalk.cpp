/*
 * Gives the chosen stops strong focus and a Tab chain, moves focus to the first visible stop when
 * the visible set changes or focus is lost, and keeps the focus mark following any stop that gains
 * focus.
 */
#include "qt/KeyboardWalk.h"

#include <QApplication>
#include <algorithm>
#include <utility>

#include "qt/FocusMark.h"

namespace mistrada {

KeyboardWalk::KeyboardWalk(QWidget* window, QWidget* stage) : window_(window), mark_(new FocusMark(stage)) {
    // The window is the connection's context, and focus moving off every stop passes null to the
    // mark.
    focusChanged_ = QObject::connect(qApp, &QApplication::focusChanged, window,
                                     [this](QWidget*, QWidget* now) { mark_->Follow(IsStop(now) ? now : nullptr); });
}

// The lambda captures this, so the connection must end with the walk even while the window lives
// on.
KeyboardWalk::~KeyboardWalk() { QObject::disconnect(focusChanged_); }

void KeyboardWalk::Order(std::vector<QWidget*> stops) {
    stops_ = std::move(stops);
    for (QWidget* stop : stops_) stop->setFocusPolicy(Qt::StrongFocus);
    for (std::size_t i = 1; i < stops_.size(); ++i) QWidget::setTabOrder(stops_[i - 1], stops_[i]);
}

bool KeyboardWalk::IsStop(const QWidget* widget) const {
    return std::find(stops_.begin(), stops_.end(), widget) != stops_.end();
}

void KeyboardWalk::Refresh() {
    std::vector<QWidget*> shown;
    for (QWidget* stop : stops_) {
        if (stop->isVisibleTo(window_)) shown.push_back(stop);
    }
    const QWidget* focus = window_->focusWidget();
    const bool lost = !focus || !focus->isVisibleTo(window_);
    if (shown == shown_ && !lost) return;
    shown_ = shown;
    // With no stop shown, focus stays where it was.
    if (!shown.empty()) shown.front()->setFocus(Qt::OtherFocusReason);
}

void KeyboardWalk::Remark(QWidget* control) { mark_->Follow(control); }

void KeyboardWalk::RemarkFocus() {
    QWidget* focus = window_->focusWidget();
    mark_->Follow(focus && IsStop(focus) ? focus : nullptr);
}

void KeyboardWalk::RaiseMark() { mark_->raise(); }

}  // namespace mistrada
