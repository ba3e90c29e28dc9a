#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "window/ControlSpec.h"

namespace mistrada {

// Reports a click (press and release of the left button inside the
// widget) and swallows every mouse press, so a click on a picture or a
// handler-less label never reaches what lies beneath.
class ClickCatcher {
public:
    using Callback = std::function<void()>;
    void SetCallback(Callback callback) { callback_ = std::move(callback); }

protected:
    void Press(QWidget* self, QMouseEvent* event);
    void Release(QWidget* self, QMouseEvent* event);

private:
    Callback callback_;
    bool pressed_ = false;
};

// A panel: its own colour, bevels drawn as the desktop draws them.
class PanelWidget : public QWidget, public ClickCatcher {
public:
    PanelWidget(const ControlSpec& spec, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { Press(this, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Release(this, event); }

private:
    const ControlSpec& spec_;
};

// A label: fills its box with its parent's colour and sizes itself to its
// text unless the layout fixes its size.
class LabelWidget : public QLabel, public ClickCatcher {
public:
    LabelWidget(const ControlSpec& spec, QWidget* parent);
    void SetCaption(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override { Press(this, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Release(this, event); }

private:
    const ControlSpec& spec_;
};

// A picture, drawn at the top-left of its box and clipped to it.
class PictureWidget : public QWidget, public ClickCatcher {
public:
    PictureWidget(const ControlSpec& spec, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { Press(this, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Release(this, event); }

private:
    QPixmap picture_;
};

QColor ToQColor(Colour colour);

}  // namespace mistrada
