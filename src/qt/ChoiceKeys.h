#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <functional>

#include "input/MashGuard.h"

class QKeyEvent;
class QWidget;

namespace mistrada {

// The keys that walk and press the window's choices, whichever control
// has the keyboard: the arrow keys walk them as Tab and Shift+Tab do (up
// and left back, down and right on), and Space and Enter press only where
// the mash guard lets them. Pad buttons that press go through the same
// guard.
class ChoiceKeys : public QObject {
public:
    // `walk(true)` walks on, `walk(false)` back. Keys are seen for every
    // widget in `window`.
    ChoiceKeys(QWidget& window, std::function<void(bool)> walk);
    ~ChoiceKeys() override;

    // The game has begun a new screen (its landmarks tell).
    void ScreenBegan() { guard_.ScreenBegan(); }
    // A pad's pressing button (numbered by the caller) went down or up:
    // whether it acts.
    bool PadPressed(int button) { return guard_.Pressed(kPadKeys + button, Now()); }
    void PadReleased(int button) { guard_.Released(kPadKeys + button, Now()); }

    // For tests: the clock the guard reads, in milliseconds.
    void SetClock(std::function<std::int64_t()> now) { clock_ = std::move(now); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Pad buttons are told apart from every key.
    static constexpr int kPadKeys = 0x7f000000;

    std::int64_t Now() const { return clock_ ? clock_() : time_.elapsed(); }
    bool Filter(QWidget* target, QKeyEvent& key);

    QWidget& window_;
    std::function<void(bool)> walk_;
    MashGuard guard_;
    QElapsedTimer time_;
    std::function<std::int64_t()> clock_;
};

// Up or Left (-1), Down or Right (+1), with no Ctrl, Alt or Meta: the
// arrow keys that walk the choices; 0 for any other key.
int ArrowStep(const QKeyEvent& event);

}  // namespace mistrada
