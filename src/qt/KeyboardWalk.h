#pragma once

#include <QMetaObject>
#include <QWidget>
#include <vector>

namespace mistrada {

class FocusMark;

// Where the keyboard goes in the window: the order Tab walks the controls
// it can stop on, the first of them taking the keyboard whenever those
// shown change, and the mark round the one that has it.
class KeyboardWalk {
public:
    // For the controls of `window`; the mark starts on `stage`.
    KeyboardWalk(QWidget* window, QWidget* stage);
    // The keyboard leaves the controls as they go; nothing follows it then.
    ~KeyboardWalk();
    KeyboardWalk(const KeyboardWalk&) = delete;
    KeyboardWalk& operator=(const KeyboardWalk&) = delete;

    // Tab walks `stops` in this order.
    void Order(std::vector<QWidget*> stops);
    bool IsStop(const QWidget* widget) const;

    // When the stops shown have changed (another place, a menu opened or
    // closed, a message to click through) or the keyboard's control is
    // gone, the keyboard goes to the first of them; otherwise it stays
    // where the player left it.
    void Refresh();

    // The mark stands round `control` again, which has grown, shrunk or
    // moved.
    void Remark(QWidget* control);
    // The mark round the window's focus, if a stop has it.
    void RemarkFocus();
    // The mark above every control.
    void RaiseMark();

private:
    QWidget* window_;
    FocusMark* mark_;
    std::vector<QWidget*> stops_;  // in the order Tab walks them
    std::vector<QWidget*> shown_;  // those shown when last refreshed
    QMetaObject::Connection focusChanged_;
};

}  // namespace mistrada
