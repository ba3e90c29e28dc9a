#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace mistrada {

// The dotted box round the game's own clickable label or panel that has
// the keyboard, as the desktop marks a focused control (push buttons draw
// their own). Clicks go through it.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* window);

    // Marks `control`, or nothing when it is null or a push button. The
    // mark goes with the control: hidden with it (or with its panel), back
    // when it is seen again, moved and resized with it.
    void Follow(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void Watch(QWidget* control);

    QColor colour_;
    QPointer<QWidget> control_;
    std::vector<QPointer<QWidget>> watched_;  // the control and every container of it
};

}  // namespace mistrada
