#include "app/GameApp.h"

#include "app/CommandLine.h"
#include "app/GameLanguage.h"
#include "app/Settings.h"
#include "app/SoundStart.h"
#include "app/StartUpMeasurement.h"

#include <QApplication>
#include <QCursor>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <iostream>
#include <memory>

#include "game/session/GameSession.h"
#include "input/PadSession.h"
#include "music/QuietBackend.h"
#include "music/SoundModule.h"
#include "qt/AppText.h"
#include "qt/Comforts.h"
#include "qt/FlashingQuestion.h"
#include "qt/FormView.h"
#include "qt/GameFont.h"
#include "qt/Gamepad.h"
#include "qt/Notice.h"
#include "qt/PadPlay.h"
#include "qt/Pictures.h"
#include "qt/ViewMenu.h"
#include "qt/WindowLoss.h"
#include "qt/accessible/SpokenStory.h"
#include "qt/Zoom.h"
#include "random/Clock.h"
#include "record/GameRecording.h"
#include "record/RecordPaths.h"
#include "text/Catalogue.h"
#include "text/TranslatedTexts.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

constexpr int kStyleCacheKilobytes = 512;

}  // namespace

int RunGame(QApplication& app, const LaunchOptions& options) {
    // Remembered from the last run; the command line holds for this one.
    SettingsFile settingsFile(SettingsFile::DefaultPath(), std::cerr);
    const PlayerSettings remembered = settingsFile.Load();
    PlayerSettings settings = ForThisRun(remembered, options);
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!settings.zoom) settings.zoom = screen ? FirstZoom(screen->availableGeometry().size()) : 1.0;

    const TranslatedTexts texts;
    const bool japanese =
        SpeakLanguage(options, ProcessEnvironment(), std::cerr, remembered.language) == Language::Japanese;

    // Every live game is recorded; the game reseeds from its clock.
    GameRecording recording(options, RecordPathsOfRun(options.recordFile), std::cerr);
    // Loaded on a thread of its own, started with SoundStart (below) while
    // the window is made: the window never waits for it. Cues played
    // before it is ready are kept. Without a sound card or soundfont this
    // says so once and plays silently.
    std::unique_ptr<DeferredBackend> sound =
        options.noSound ? std::make_unique<DeferredBackend>([] { return std::make_unique<SilentBackend>(); },
                                                            DeferredBackend::Begin::OnStart)
                        : HeldSoundModule(SoundOptions{}, std::cerr);
    QuietBackend quiet(*sound);
    GameSession session(quiet, recording.Clock(), japanese ? nullptr : &texts);
    WindowModel& window = session.Window();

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
    // The style keeps each button's face drawn, by size, in Qt's pixmap
    // cache (10 MB by default): at 2x the game's many sizes of button
    // filled 2 MB of it by the phantom kingdom. A face drawn again costs
    // a fraction of a millisecond.
    QPixmapCache::setCacheLimit(kStyleCacheKilobytes);
    // Ties the window to the menu entry, so docks and task bars show the
    // game's own name and icon (the menu entry's name, set by the install rules).
    QGuiApplication::setDesktopFileName(QStringLiteral(MISTRADA_APP_ID));
    QApplication::setWindowIcon(GameIcon());

    // In a window at the zoom it opens at; full screen lays it out again.
    FormView view(session, BuildOrder::ShownFirst, settings.fullScreen ? 1.0 : *settings.zoom);
    Comforts comforts(view, remembered, settings,
                      {[&sound](float gain) { sound->SetGain(gain); },
                       [&sound](bool repeat) { sound->SetRepeat(repeat); }});
    comforts.OnRemember([&settingsFile](const PlayerSettings& s) { settingsFile.Save(s); });
    // The language chosen from the menu is spoken at once: every text in
    // the window is put anew from the game's own words.
    comforts.OnLanguage([&window, &texts, &view](Language language) {
        if (const std::string error = UseLanguage(language); !error.empty()) std::cerr << "mistrada3: " << error << '\n';
        window.Localise(CurrentLanguage() == Language::Japanese ? nullptr : &texts);
        view.setWindowTitle(WindowTitleFor(window));
    });
    ViewMenu menu(view, comforts);
    const FlashingQuestion flashing(window, comforts, view);
    comforts.PlaceWindow();
    SoundStart soundStart(view, window, *sound);
    // Game controllers: SDL is loaded on a thread of its own once the title
    // is on the screen and a device that may be a pad is plugged in, and
    // asked about pads only while one is.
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
        // SDL's own virtual pad needs SDL whatever is plugged in.
        const auto when = options.virtualGamepad ? Gamepad::SdlStart::AtOnce : Gamepad::SdlStart::WhenAPadMayBeIn;
        gamepad->Start(
            std::cerr,
            [&gamepad, &virtualPad, &options] {
                if (!options.virtualGamepad || !gamepad->Session()) return;
                virtualPad = gamepad->Session()->AttachVirtualPad();
                gamepad->LookForPads();
            },
            when);
    };
    soundStart.AfterFirstFrame([startGamepad, fontListed] {
        startGamepad();
        // A listed face may still draw nothing; its glyphs are loaded by now.
        if (fontListed) CheckJapaneseGlyphs(std::cerr);
    });
    view.SetBeep([&soundStart, &recording, &comforts] {
        // A recorded game replayed is not heard, nor a muted beep.
        if (!recording.Quiet() && !comforts.Current().beepMuted) soundStart.Beep();
    });

    session.Create();
    if (window.Closed()) return 0;
    recording.Attach(session, quiet, view);
    recording.OnWatchStage([&comforts](WatchStage stage) {
        switch (stage) {
        case WatchStage::Watching:
            comforts.Notices().Show(AppText("再生を見ています。クリックするかキーを押すと、ここから遊べます"), 0);
            break;
        case WatchStage::Over:
            comforts.Notices().Show(AppText("再生が終わりました。クリックするかキーを押すと、ここから遊べます"), 0);
            break;
        case WatchStage::TakenOver:
            comforts.Notices().Hide();
            break;
        }
    });
    // From the menu nobody reads standard error.
    if (settingsFile.WasReset()) {
        comforts.Notices().Show(AppText("設定が壊れていたので、初めの設定に戻しました"), Notice::kLongMs);
    }

    // The sound tells, from its own thread, when a piece has played
    // through; the cues learn of it on the window's thread.
    sound->SetEndListener([&app, &recording] {
        QMetaObject::invokeMethod(&app, [&recording] { recording.MusicEnded(); }, Qt::QueuedConnection);
    });

    MeasureStartUpIfAsked(options, view, *sound);

    // A window destroyed from outside is closed as with its close button:
    // the game ends and lets go of the audio device.
    const WindowLossWatch windowLoss(view, [&view] { view.close(); });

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
