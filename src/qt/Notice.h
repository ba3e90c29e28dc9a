#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QTimer;

namespace mistrada {

class FormView;

// A small line drawn over the bottom of the game for what the player must
// see: where a screenshot went, that the settings were reset, that a
// replay is being watched, a question about the flashing. It never takes
// a click or the keyboard: the game under it plays on as if it were not
// there. One at a time; a newer one takes the place of the last.
class Notice : public QWidget {
public:
    explicit Notice(FormView& view);

    // Shows `text` for `milliseconds`, or until Hide() when 0. `gone` is
    // called once when this text goes: timed out, hidden or replaced.
    void Show(const QString& text, int milliseconds, std::function<void()> gone = {});
    void Hide();
    // What is shown now; empty when nothing is.
    QString Text() const { return isVisible() ? text_ : QString(); }

    static constexpr int kShortMs = 4000;
    static constexpr int kLongMs = 10000;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    FormView& view_;
    QString text_;
    QTimer* hide_ = nullptr;
    std::function<void()> gone_;
};

}  // namespace mistrada
