#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

#include "qt/Widgets.h"

namespace mistrada {

// The layout's window area, on which every control lies. It shows the
// window's colour wherever no control covers it. A new colour repaints
// only what shows that colour: the bare ground and the labels straight on
// the stage with no colour of their own. Panels, pictures and buttons are
// left as drawn, so the phantom kingdom's flashing costs a fill of the bare
// ground, not a repaint of every control.
class Stage final : public Clickable<QWidget> {
public:
    explicit Stage(QWidget* parent);

    QColor Ground() const { return ground_; }
    // Repaints only when the colour is new.
    void SetGround(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the ground shows: the stage less its visible opaque controls.
    QRegion Bare() const;
    void Colour(QWidget* child) const;

    QColor ground_;
};

}  // namespace mistrada
