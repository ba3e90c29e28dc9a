#include <QTimer>
#include <utility>

#include "game/KeyboardOrder.h"
#include "qt/ControlWidgets.h"
#include "qt/FormView.h"
#include "qt/KeyboardWalk.h"

// Building the window's controls. A control straight on the window is a
// place, built whole with everything inside it: those shown at the start
// first, the rest once the first frame is on the screen, or any earlier as
// it comes into view.

namespace mistrada {

void FormView::Build(BuildOrder order) {
    const int count = window_.Count();
    widgets_.assign(count, nullptr);
    timers_.assign(count, nullptr);
    placeOf_.assign(count, 0);
    placeBuilt_.assign(count, false);
    for (int i = 0; i < count; ++i) {
        const auto parent = window_.ParentOf(i);
        placeOf_[i] = parent ? placeOf_[*parent] : i;
        // Timers tick whatever is shown, so they are there from the start.
        if (window_.Design(i).kind == ControlKind::Timer) MakeTimer(i);
    }
    for (int i = 0; i < count; ++i) {
        const bool wanted = order == BuildOrder::AllAtOnce || window_.IsVisible(i);
        if (placeOf_[i] == i && wanted) BuildPlace(i);
    }
    Restack();
    OrderKeyboardWalk();
}

// Builds the rest of the window once the first frame is on the screen, so
// the player sees the title without waiting for every place of the game.
void FormView::ScheduleRest() {
    if (restScheduled_) return;
    restScheduled_ = true;
    QTimer::singleShot(0, this, [this] { BuildRest(); });
}

void FormView::BuildRest() {
    bool built = false;
    for (int i = 0; i < window_.Count(); ++i) {
        if (placeOf_[i] == i && !placeBuilt_[i]) {
            BuildPlace(i);
            built = true;
        }
    }
    if (built) {
        Restack();
        OrderKeyboardWalk();
    }
    if (afterFirstFrame_) std::exchange(afterFirstFrame_, {})();
}

void FormView::EnsureBuilt(int index) {
    const int place = placeOf_[index];
    if (placeBuilt_[place]) return;
    BuildPlace(place);
    Restack();
    OrderKeyboardWalk();
    RefreshFocus();
}

// A control of the window with everything inside it, as the model has it now.
void FormView::BuildPlace(int place) {
    placeBuilt_[place] = true;
    for (int i = place; i < window_.Count(); ++i) {
        if (placeOf_[i] != place) continue;
        const auto parent = window_.ParentOf(i);
        const ControlLayout& design = window_.Design(i);
        if (design.kind == ControlKind::Timer) continue;
        const std::string_view name = design.name;
        QWidget* widget =
            MakeControlWidget(design, parent ? widgets_[*parent] : stage_, [this, name] { ClickOn(name); }, scale_);
        widgets_[i] = widget;
        if (!widget) continue;
        widget->setObjectName(ToQString(design.name));
        if (window_.Text(i) != design.text) ApplyText(i);
        Place(i);
        widget->setVisible(window_.IsVisible(i));
    }
    // Panels, memos, buttons and edits lie above the pictures and labels
    // of the same parent; among themselves the layout's order holds.
    for (int i = place + 1; i < window_.Count(); ++i) {
        if (placeOf_[i] == place && widgets_[i] && !IsGraphic(window_.Design(i).kind)) widgets_[i]->raise();
    }
}

// The window's own controls stack as if all had been built at once, in the
// layout's order, whenever each was built; the focus mark stays on top.
void FormView::Restack() {
    for (const bool graphic : {true, false}) {
        for (int i = 0; i < window_.Count(); ++i) {
            if (placeOf_[i] == i && widgets_[i] && IsGraphic(window_.Design(i).kind) == graphic) widgets_[i]->raise();
        }
    }
    keyboard_->RaiseMark();
}

void FormView::MakeTimer(int index) {
    const ControlLayout& design = window_.Design(index);
    const std::string_view name = design.name;
    auto* timer = new QTimer(this);
    timer->setInterval(design.interval);
    timer->setObjectName(ToQString(name));
    connect(timer, &QTimer::timeout, this, [this, name] { Run(SessionEvent::Tick, name); });
    timers_[index] = timer;
}

// The game's controls in the keyboard's order, each followed by those the
// front end added below it.
void FormView::OrderKeyboardWalk() {
    std::vector<QWidget*> stops;
    for (int index : KeyboardOrder(window_)) {
        if (QWidget* widget = widgets_[index]) stops.push_back(widget);
        AddedStopsAfter(index, stops);
    }
    keyboard_->Order(std::move(stops));
}

}  // namespace mistrada
