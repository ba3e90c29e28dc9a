#pragma once

#include <QObject>

#include "window/WindowModel.h"

class QAction;
class QWidget;

namespace mistrada {

class Comforts;

// The first time the window starts to flash, a notice asks whether to
// soften it, with a key for each answer (S to soften, N to leave it). The
// answer is remembered and the question never comes again; a player who
// turns softening on from the menu has answered it too. Unanswered, it
// comes back the next time the flashing starts in a later run.
class FlashingQuestion : public QObject, private WindowListener {
public:
    FlashingQuestion(WindowModel& window, Comforts& comforts, QWidget& view);
    ~FlashingQuestion() override;

    bool Asking() const;

private:
    void TimerChanged(int index) override;
    void Ask();
    void Answer(bool soften);

    WindowModel& window_;
    Comforts& comforts_;
    QAction* soften_ = nullptr;
    QAction* leave_ = nullptr;
    bool askedThisRun_ = false;
};

}  // namespace mistrada
