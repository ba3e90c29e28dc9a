#pragma once

#include <QColor>
#include <QWidget>

namespace mistrada {

// The dotted box round the game's own clickable label or panel that has
// the keyboard, as the desktop marks a focused control (push buttons draw
// their own). Clicks go through it.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* window);

    // Marks `control`, or nothing when it is null or a push button.
    void Follow(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

}  // namespace mistrada
