/*
 * Space, Return or keypad Enter press unless Control, Alt or Meta is held; Shift does not stop it.
 */
#include "qt/Keyboard.h"

#include <QKeyEvent>

namespace mistrada {

bool IsPressKey(const QKeyEvent& event) {
    const int key = event.key();
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace mistrada
