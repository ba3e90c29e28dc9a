#include "app/GameApp.h"

#include "app/CommandLine.h"
#include "app/FirstFrame.h"
#include "app/GameRecording.h"
#include "app/QuietBackend.h"
#include "app/RecordPaths.h"
#include "app/Settings.h"
#include "app/GameLanguage.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <iostream>
#include <memory>

#include "game/Unit1.h"
#include "input/PadSession.h"
#include "music/MusicCues.h"
#include "music/SoundModule.h"
#include "qt/Comforts.h"
#include "qt/DesktopBeep.h"
#include "qt/FormView.h"
#include "qt/GameFont.h"
#include "qt/Gamepad.h"
#include "qt/PadPlay.h"
#include "qt/Pictures.h"
#include "qt/ViewMenu.h"
#include "qt/WindowLoss.h"
#include "qt/Zoom.h"
#include "random/Clock.h"
#include "text/TranslatedTexts.h"
#include "window/WindowModel.h"
#include "window/layout/FormLayout.h"

namespace mistrada {

int RunGame(QApplication& app, const LaunchOptions& options) {
    // Remembered from the last run; the command line holds for this one.
    SettingsFile settingsFile(SettingsFile::DefaultPath(), std::cerr);
    const PlayerSettings remembered = settingsFile.Load();
    PlayerSettings settings = ForThisRun(remembered, options);
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!settings.zoom) settings.zoom = screen ? FirstZoom(screen->availableGeometry().size()) : 1.0;

    const TranslatedTexts texts;
    WindowModel window(FormLayout());
    if (SpeakLanguage(options, ProcessEnvironment(), std::cerr) != Language::Japanese) window.Localise(&texts);
    // The pictures of the first frame and the icon the desktop asks for as
    // the window opens are drawn on a thread of their own while the window
    // is being built.
    std::vector<const ControlLayout*> firstPictures;
    for (int i = 0; i < window.Count(); ++i) {
        if (window.Design(i).kind == ControlKind::Image && window.IsShown(i)) firstPictures.push_back(&window.Design(i));
    }
    const double density = screen ? screen->devicePixelRatio() : 1.0;
    DrawAhead(firstPictures, density * (settings.fullScreen && screen ? FitFactor(screen->size()) : *settings.zoom));
    const bool fontListed = CheckJapaneseFont(std::cerr);
    // Everything is written in the game's face: text in the desktop's own
    // face would load it and a second Japanese face as its fallback, some
    // 3 MB for nothing the player sees.
    QApplication::setFont(GameFont(FontStyle{}));
    // Ties the window to the menu entry, so docks and task bars show the
    // game's own name and icon (the menu entry's name, set by the install rules).
    QGuiApplication::setDesktopFileName(QStringLiteral(MISTRADA_APP_ID));
    QApplication::setWindowIcon(GameIcon());

    // Every live game is recorded; the game reseeds from its clock.
    GameRecording recording(options, RecordPathsOfRun(options.recordFile), std::cerr);
    // Loaded on a thread of its own once the title is painted (below): the
    // window never waits for it, and on a machine with few cores its start
    // would otherwise hold up the first frame. Cues played before then are
    // kept. Without a sound card or soundfont this says so once and plays
    // silently.
    std::unique_ptr<DeferredBackend> sound =
        options.noSound ? std::make_unique<DeferredBackend>([] { return std::make_unique<SilentBackend>(); },
                                                            DeferredBackend::Begin::OnStart)
                        : HeldSoundModule(SoundOptions{}, std::cerr);
    // The beep as the desktop sounds it, from the first frame on too; Qt's
    // own before then and where it cannot.
    std::unique_ptr<DesktopBeep> beep;
    QuietBackend quiet(*sound);
    MusicCues music(quiet);
    TForm1 form(window, music, recording.Clock());
    FormView view(window, form, BuildOrder::ShownFirst);
    Comforts comforts(view, remembered, settings,
                      {[&sound](float gain) { sound->SetGain(gain); },
                       [&sound](bool repeat) { sound->SetRepeat(repeat); }});
    comforts.OnRemember([&settingsFile](const PlayerSettings& s) { settingsFile.Save(s); });
    ViewMenu menu(view, comforts);
    comforts.PlaceWindow();
    view.SetBeep([&beep, &recording, &comforts] {
        if (recording.Quiet() || comforts.Current().beepMuted) {
            // a recorded game replayed is not heard, nor a muted beep
        } else if (beep) {
            beep->Beep();
        } else {
            QApplication::beep();
        }
    });
    const auto startSound = [&app, &window, &sound, &beep] {
        if (beep || window.Closed()) return;  // started already, or nothing to hear
        sound->Start();
        beep = std::make_unique<DesktopBeep>([&app] {
            QMetaObject::invokeMethod(&app, [] { QApplication::beep(); }, Qt::QueuedConnection);
        });
    };
    // Game controllers: SDL is loaded on a thread of its own once the title
    // is on the screen, and asked about pads only while one is plugged in.
    std::unique_ptr<Gamepad> gamepad;
    std::unique_ptr<VirtualPad> virtualPad;  // for measuring; unplugged before SDL stops
    if (!options.noGamepad) {
        gamepad = std::make_unique<Gamepad>([&view, &menu](PadInput input) {
            PlayPad(view, input, [&menu](int step) {
                menu.Action(step > 0 ? ViewMenu::Command::ZoomIn : ViewMenu::Command::ZoomOut)->trigger();
            });
        });
    }
    const auto startGamepad = [&gamepad, &virtualPad, &options] {
        if (!gamepad) return;
        gamepad->Start(std::cerr, [&gamepad, &virtualPad, &options] {
            if (!options.virtualGamepad || !gamepad->Session()) return;
            virtualPad = gamepad->Session()->AttachVirtualPad();
            gamepad->LookForPads();
        });
    };
    view.AfterFirstFrame([&view, startSound, startGamepad, fontListed] {
        if (!view.isHidden()) startSound();  // closed at once: nothing to hear
        startGamepad();
        // A listed face may still draw nothing; its glyphs are loaded by now.
        if (fontListed) CheckJapaneseGlyphs(std::cerr);
    });
    // A window opened where it is not yet seen (minimised, another
    // workspace) draws no frame: its music starts all the same.
    QTimer::singleShot(1000, &app, startSound);

    form.Create();
    if (window.Closed()) return 0;
    recording.Attach(form, window, music, quiet, view);

    // The sound tells, from its own thread, when a piece has played
    // through; the cues learn of it on the window's thread.
    sound->SetEndListener([&app, &recording] {
        QMetaObject::invokeMethod(&app, [&recording] { recording.MusicEnded(); }, Qt::QueuedConnection);
    });

    // For measuring start-up: say so on standard output as soon as the
    // first frame is on the screen, and leave.
    if (options.quitAfterFirstFrame) {
        WhenFirstFrameOnScreen(view, [&view] {
            std::cout << "first frame" << std::endl;
            view.close();
        });
        // A window that is never shown draws no frame.
        QTimer::singleShot(10000, &app, [] {
            std::cout << "no frame" << std::endl;
            QApplication::quit();
        });
    }
    // For measuring how soon the title music starts: say so as its first
    // sound goes to the audio device, and leave; without sound, give up
    // after ten seconds.
    if (options.quitAfterFirstSound) {
        sound->SetFirstSoundListener([&app] {
            std::cout << "first sound" << std::endl;
            QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
        });
        QTimer::singleShot(10000, &app, [] {
            std::cout << "no sound" << std::endl;
            QApplication::quit();
        });
    }

    // A window destroyed from outside is closed as with its close button:
    // the game ends and lets go of the audio device.
    const WindowLossWatch windowLoss(view, [&view] { view.close(); });

    // The sound starts loading as soon as the title is painted, while the
    // rest of the window is built: its libraries hold the dynamic loader,
    // which making the window needs for Qt's own plug-ins.
    view.OnFirstPaint([&sound, &window] {
        if (!window.Closed()) sound->Start();
    });
    view.show();
    QTimer::singleShot(0, &app, [&recording] { recording.StartWatching(); });
    const int status = app.exec();
    virtualPad.reset();
    gamepad.reset();
    sound->SetEndListener({});
    sound->SetFirstSoundListener({});
    return status;
}

}  // namespace mistrada
