#include "app/SoundStart.h"

#include <QApplication>
#include <QTimer>

#include "music/DeferredBackend.h"
#include "qt/DesktopBeep.h"
#include "qt/FormView.h"
#include "window/WindowModel.h"

namespace mistrada {

SoundStart::SoundStart(FormView& view, const WindowModel& window, DeferredBackend& sound)
    : view_(view), window_(window) {
    // The pieces come baked: the module's few libraries load beside Qt's
    // making of the window without holding it up, and the title's music
    // is ready by its first frame.
    sound.Start();
    view.AfterFirstFrame([this] {
        if (!view_.isHidden()) MakeBeep();  // closed at once: nothing to hear
        if (afterFirstFrame_) afterFirstFrame_();
    });
    QTimer::singleShot(1000, &view, [this] { MakeBeep(); });
}

SoundStart::~SoundStart() = default;

void SoundStart::MakeBeep() {
    if (beep_ || window_.Closed()) return;  // made already, or nothing to hear
    beep_ = std::make_unique<DesktopBeep>([] {
        QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
    });
}

void SoundStart::Beep() {
    if (beep_) {
        beep_->Beep();
    } else {
        QApplication::beep();
    }
}

}  // namespace mistrada
