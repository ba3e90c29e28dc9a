// What the arrow keys and a game controller do to the window's choices.
#include <QAbstractButton>
#include <algorithm>

#include "game/Landmarks.h"
#include "qt/ChoiceKeys.h"
#include "qt/FormView.h"
#include "qt/Keyboard.h"
#include "qt/KeyboardWalk.h"
#include "window/layout/FormLayout.h"

namespace mistrada {

void FormView::WalkChoices(bool forward) { focusNextPrevChild(forward); }

// As Space does: the choice that has the keyboard, or the bare window
// where none has it.
void FormView::PressChoice() {
    QWidget* focus = focusWidget();
    if (!focus || focus == this) {
        ClickOn(kWindowName);
        return;
    }
    if (!keyboard_->IsStop(focus)) return;
    if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
        button->click();
        return;
    }
    const auto index = std::find(widgets_.begin(), widgets_.end(), focus) - widgets_.begin();
    ClickOn(window_.Design(static_cast<int>(index)).name);
}

void FormView::GoOn() {
    if (const auto waiting = WaitingMessage(window_)) ClickOn(*waiting);
}

// At the choice that has the keyboard, as a right click on it would.
void FormView::OpenMenu() {
    if (!contextMenu_) return;
    const QWidget* focus = focusWidget();
    const QWidget* at = focus && focus->isVisible() ? focus : stage_;
    contextMenu_(at->mapToGlobal(at->rect().center()));
}

void FormView::SetInputClock(std::function<std::int64_t()> now) { keys_->SetClock(std::move(now)); }

}  // namespace mistrada
