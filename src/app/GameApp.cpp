#include "app/GameApp.h"

#include <QApplication>
#include <QTimer>
#include <iostream>
#include <memory>

#include "game/Unit1.h"
#include "music/MusicCues.h"
#include "music/fluidsynth/FluidSynthBackend.h"
#include "qt/FormView.h"
#include "qt/GameFont.h"
#include "random/Clock.h"
#include "window/WindowModel.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

// How often the music is asked whether a piece has played through.
constexpr int kMusicPollMs = 100;

}  // namespace

int RunGame(QApplication& app) {
    CheckJapaneseFont(std::cerr);

    SystemClock clock;
    // Without a sound card or soundfont this says so once and plays silently.
    std::unique_ptr<SoundBackend> sound = MakeSoundBackend(SoundOptions{}, std::cerr);
    MusicCues music(*sound);
    WindowModel window(FormLayout());
    TForm1 form(window, music, clock);
    FormView view(window, form);

    form.Create();
    if (window.Closed()) return 0;

    QTimer musicPoll;
    QObject::connect(&musicPoll, &QTimer::timeout, [&music] { music.Poll(); });
    musicPoll.start(kMusicPollMs);

    // For measuring start-up: leave as soon as the first frame is on screen.
    if (app.arguments().contains(QStringLiteral("--quit-after-first-frame"))) {
        QTimer::singleShot(0, &app, [&view] {
            view.grab();
            view.close();
        });
    }

    view.show();
    return app.exec();
}

}  // namespace mistrada
