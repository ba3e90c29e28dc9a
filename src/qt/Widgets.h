#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string_view>

#include "qt/Keyboard.h"
#include "window/ControlLayout.h"

namespace mistrada {

// What assistive technology presses: the control's click, exactly as the
// mouse gives it.
class Pressable {
public:
    virtual ~Pressable() = default;
    virtual bool CanPress() const = 0;
    virtual void Press() = 0;
};

// Reports a click (press and release of the left button inside the
// widget) and swallows every mouse press, so a click on a picture or a
// handler-less label never reaches what lies beneath. Space or Enter on
// the control that has the keyboard (or, for the window, on the window
// itself) is a click too.
template <typename Base>
class Clickable : public Base, public Pressable {
public:
    using Base::Base;
    void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    bool CanPress() const override { return static_cast<bool>(callback_); }
    void Press() override {
        if (callback_) callback_();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        pressed_ = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           this->rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click && callback_) callback_();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const QWidget* focus = this->window()->focusWidget();
        if (callback_ && IsPressKey(*event) && (focus == this || focus == nullptr)) {
            event->accept();
            if (!event->isAutoRepeat()) callback_();
            return;
        }
        Base::keyPressEvent(event);
    }

private:
    std::function<void()> callback_;
    bool pressed_ = false;
};

// A panel: its own colour, bevels drawn as the desktop draws them, each
// bevel a whole number of screen pixels at any zoom.
class PanelWidget : public Clickable<QWidget> {
public:
    PanelWidget(const ControlLayout& design, QWidget* parent);
    void SetZoom(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ControlLayout& design_;
    double zoom_ = 1.0;
};

// A label: fills its box with its parent's colour and sizes itself to its
// text unless the layout fixes its size.
class LabelWidget : public Clickable<QLabel> {
public:
    // Made at `zoom`, so its text is measured once, at the size shown.
    LabelWidget(const ControlLayout& design, QWidget* parent, double zoom = 1.0);
    void SetCaption(const QString& text);
    // Filled with the colour of what it lies on, having none of its own.
    bool FollowsItsParentsColour() const { return !design_.colour; }
    // Its text drawn at `zoom` times the layout's size; resized to it.
    void SetZoom(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The caption's leading half-width blanks, drawn as so many columns.
    int LeadingIndent(const QString& text) const;

    const ControlLayout& design_;
    double zoom_ = 1.0;
};

// A picture, drawn at the top-left of its box and clipped to it.
class PictureWidget : public Clickable<QWidget> {
public:
    PictureWidget(const ControlLayout& design, QWidget* parent);
    ~PictureWidget() override;
    // Drawn again, from the drawing, at the new size.
    void SetZoom(double zoom);

    // What its drawn picture holds (0 when there is none), and letting it
    // go until it is shown again (KeptPictures).
    std::size_t PictureBytes() const;
    void LetPictureGo() { picture_ = QPixmap(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const ControlLayout& design_;
    QPixmap picture_;  // drawn when first seen: most pictures never are at start
    double zoom_ = 1.0;
    double drawnZoom_ = 1.0;
};

QColor ToQColor(Colour colour);

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The control's font at `zoom` times the layout's pixel size.
QFont ZoomedFont(const FontStyle& style, double zoom);

}  // namespace mistrada
