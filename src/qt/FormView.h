#pragma once

#include <QWidget>
#include <vector>

#include "game/Unit1.h"
#include "qt/Widgets.h"
#include "window/WindowModel.h"

class QTimer;

namespace mistrada {

// The real window. It is built from the layout, mirrors every change of the
// window model, and hands clicks and timer ticks to the game. It decides
// nothing itself.
class FormView : public Clickable<QWidget>, private WindowListener {
public:
    FormView(WindowModel& window, TForm1& form);
    ~FormView() override;

    // The widget showing a control (none for music players).
    QWidget* WidgetOf(std::string_view name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void Stack();
    QWidget* Create(int index, QWidget* parent);
    void ApplyText(int index);

    void VisibilityChanged(int index) override;
    void TextChanged(int index) override;
    void LeftChanged(int index) override;
    void WindowColourChanged() override;
    void TimerChanged(int index) override;
    void Beeped() override;
    void WindowClosed() override;

    WindowModel& window_;
    TForm1& form_;
    std::vector<QWidget*> widgets_;
    std::vector<QTimer*> timers_;
};

}  // namespace mistrada
