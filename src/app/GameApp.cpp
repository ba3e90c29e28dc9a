#include "app/GameApp.h"

#include <QApplication>
#include <QTimer>
#include <iostream>
#include <memory>

#include "game/Unit1.h"
#include "music/MusicCues.h"
#include "music/SoundModule.h"
#include "qt/DesktopBeep.h"
#include "qt/FormView.h"
#include "qt/GameFont.h"
#include "qt/Pictures.h"
#include "random/Clock.h"
#include "window/WindowModel.h"
#include "window/layout/FormLayout.h"

namespace mistrada {

int RunGame(QApplication& app) {
    CheckJapaneseFont(std::cerr);
    // Ties the window to the menu entry, so docks and task bars show the
    // game's own name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("mistrada3"));
    QApplication::setWindowIcon(GameIcon());

    SystemClock clock;
    // Starts on a thread of its own, so the window never waits for it.
    // Without a sound card or soundfont this says so once and plays silently.
    std::unique_ptr<SoundBackend> sound = StartSoundModule(SoundOptions{}, std::cerr);
    MusicCues music(*sound);
    WindowModel window(FormLayout());
    TForm1 form(window, music, clock);
    FormView view(window, form, BuildOrder::ShownFirst);
    // The beep as the desktop sounds it; Qt's own where it cannot.
    DesktopBeep beep([&app] {
        QMetaObject::invokeMethod(&app, [] { QApplication::beep(); }, Qt::QueuedConnection);
    });
    view.SetBeep([&beep] { beep.Beep(); });

    form.Create();
    if (window.Closed()) return 0;

    // The sound tells, from its own thread, when a piece has played
    // through; the cues learn of it on the window's thread.
    sound->SetEndListener([&app, &music] {
        QMetaObject::invokeMethod(&app, [&music] { music.Poll(); }, Qt::QueuedConnection);
    });

    // For measuring start-up: say so on standard output as soon as the
    // first frame is drawn, and leave.
    if (app.arguments().contains(QStringLiteral("--quit-after-first-frame"))) {
        QTimer::singleShot(0, &app, [&view] {
            view.grab();
            std::cout << "first frame" << std::endl;
            view.close();
        });
    }

    view.show();
    const int status = app.exec();
    sound->SetEndListener({});
    return status;
}

}  // namespace mistrada
