#include "qt/FlashingQuestion.h"

#include <QKeySequence>
#include <QTimer>

#include <QAction>
#include <QWidget>

#include "game/Landmarks.h"
#include "qt/AppText.h"
#include "qt/Comforts.h"
#include "qt/Notice.h"

namespace mistrada {
namespace {

// Long enough to read and decide; the keys answer only while it shows.
constexpr int kAskMs = 15000;

}  // namespace

FlashingQuestion::FlashingQuestion(WindowModel& window, Comforts& comforts, QWidget& view)
    : QObject(&view), window_(window), comforts_(comforts) {
    const auto key = [this, &view](Qt::Key k, bool soften) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(k));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, soften] { Answer(soften); });
        view.addAction(action);
        return action;
    };
    soften_ = key(Qt::Key_S, true);
    leave_ = key(Qt::Key_N, false);
    window_.AddListener(this);
}

FlashingQuestion::~FlashingQuestion() { window_.RemoveListener(this); }

bool FlashingQuestion::Asking() const { return soften_->isEnabled(); }

void FlashingQuestion::TimerChanged(int index) {
    // The whole window flashes from the moment the colour cycle starts.
    if (window_.Design(index).name != landmarks::kColourCycle || !window_.TimerEnabled(index)) return;
    // Asked once the event is over, and only if it still flashes then: a
    // record continued at once may pass through the kingdom and leave it.
    QTimer::singleShot(0, this, [this, index] {
        const PlayerSettings& now = comforts_.Current();
        if (askedThisRun_ || now.flashingAsked || now.softenFlashing || !window_.TimerEnabled(index)) return;
        Ask();
    });
}

void FlashingQuestion::Ask() {
    askedThisRun_ = true;
    soften_->setEnabled(true);
    leave_->setEnabled(true);
    // Unanswered, the keys go back to nothing when the notice goes.
    comforts_.Notices().Show(AppText("点滅をやわらげますか？　S：やわらげる　N：このまま"), kAskMs, [this] {
        soften_->setEnabled(false);
        leave_->setEnabled(false);
    });
}

void FlashingQuestion::Answer(bool soften) {
    comforts_.Notices().Hide();
    if (soften) comforts_.SetSoftenFlashing(true);
    comforts_.SetFlashingAsked();
}

}  // namespace mistrada
