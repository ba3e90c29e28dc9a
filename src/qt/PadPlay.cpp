#include "qt/PadPlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "qt/ChoiceKeys.h"
#include "qt/FormView.h"

namespace mistrada {
namespace {

using Edge = PadInput::Edge;

// A key pressed and let go on `widget`, as the keyboard would.
void Key(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// The right-click menu or the keys' window, open over the game: the pad
// works it as its keys do (B and Start close it).
void PlayOver(QWidget* over, const PadInput& input) {
    if (input.edge == Edge::Up) return;
    const bool menu = qobject_cast<QMenu*>(over) != nullptr;
    switch (input.action) {
        case PadAction::Previous:
            Key(over, menu ? Qt::Key_Up : Qt::Key_Backtab);
            break;
        case PadAction::Next:
            Key(over, menu ? Qt::Key_Down : Qt::Key_Tab);
            break;
        case PadAction::Press:
            Key(over, Qt::Key_Return);
            break;
        case PadAction::GoOn:
        case PadAction::Menu:
            Key(over, Qt::Key_Escape);
            break;
        case PadAction::ZoomIn:
        case PadAction::ZoomOut:
            break;
    }
}

}  // namespace

void PlayPad(FormView& view, const PadInput& input, const std::function<void(int)>& zoom) {
    if (QWidget* over = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::activeModalWidget()) {
        PlayOver(over, input);
        return;
    }
    // A pad in the player's hands while another program has the keyboard
    // is not meant for the game.
    if (!view.isActiveWindow()) return;
    const bool down = input.edge == Edge::Down;
    // A pressing button acts as it goes down, where the guard lets it.
    const auto pressing = [&](auto act) {
        const int button = static_cast<int>(input.action);
        if (down && view.Keys().PadPressed(button)) act();
        if (input.edge == Edge::Up) view.Keys().PadReleased(button);
    };
    switch (input.action) {
        case PadAction::Previous:
        case PadAction::Next:
            if (input.edge != Edge::Up) view.WalkChoices(input.action == PadAction::Next);
            break;
        case PadAction::Press:
            pressing([&] { view.PressChoice(); });
            break;
        case PadAction::GoOn:
            pressing([&] { view.GoOn(); });
            break;
        case PadAction::Menu:
            if (down) view.OpenMenu();
            break;
        case PadAction::ZoomIn:
        case PadAction::ZoomOut:
            if (down && zoom) zoom(input.action == PadAction::ZoomIn ? +1 : -1);
            break;
    }
}

}  // namespace mistrada
