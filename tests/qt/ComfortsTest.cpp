// The player's comforts around the game: keys and the right-click menu,
// the music's volume and mute, screenshots, full screen's pointer, and the
// softened colour cycle. None of them touches the game.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QCursor>
#include <QFileInfo>
#include <QRegularExpression>
#include <QApplication>

#include "qt/Comforts.h"
#include "qt/FormView.h"
#include "qt/SoftenedColour.h"
#include "qt/ViewMenu.h"
#include "qt/Zoom.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

class ComfortsTest : public ::testing::Test {
protected:
    ComfortsTest() {
        PlayerSettings start;
        start.zoom = 1.0;
        comforts = new Comforts(view, start, start,
                                {[this](float gain) { gains.push_back(gain); },
                                 [this](bool repeat) { repeats.push_back(repeat); }});
        comforts->OnRemember([this](const PlayerSettings& s) { remembered.push_back(s); });
        menu = new ViewMenu(view, *comforts);
        view.WatchClicks([this](std::string_view name) { clicked.emplace_back(name); });
    }

    void Show() {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view.windowHandle(), key, modifiers);
    }

    Game game;
    FormView view{game.session};
    Comforts* comforts = nullptr;  // owned by the view
    ViewMenu* menu = nullptr;
    std::vector<float> gains;
    std::vector<bool> repeats;
    std::vector<PlayerSettings> remembered;
    std::vector<std::string> clicked;
};

// Each key does its one thing, is remembered at once and never reaches the
// game: nothing is clicked and the music cues are not touched.
TEST_F(ComfortsTest, KeysChangeTheSettingsAndNeverTheGame) {
    Show();
    game.PlayToTavern();
    const GameState before = game.form.State;
    const auto cueCalls = game.sound.calls;
    struct Step {
        const char* label;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool (*holds)(const PlayerSettings&);
    };
    const std::vector<Step> steps{
        {"Ctrl+Plus", Qt::Key_Plus, Qt::ControlModifier, [](const PlayerSettings& s) { return s.zoom == 1.5; }},
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, [](const PlayerSettings& s) { return s.zoom == 2.0; }},
        {"Ctrl+Minus", Qt::Key_Minus, Qt::ControlModifier, [](const PlayerSettings& s) { return s.zoom == 1.5; }},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, [](const PlayerSettings& s) { return s.zoom == 1.0; }},
        {"[", Qt::Key_BracketLeft, {}, [](const PlayerSettings& s) { return s.musicVolume == 90; }},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, [](const PlayerSettings& s) { return s.musicVolume == 80; }},
        {"]", Qt::Key_BracketRight, {}, [](const PlayerSettings& s) { return s.musicVolume == 90; }},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, [](const PlayerSettings& s) { return s.musicVolume == 100; }},
        {"M", Qt::Key_M, {}, [](const PlayerSettings& s) { return s.musicMuted; }},
        {"M again", Qt::Key_M, {}, [](const PlayerSettings& s) { return !s.musicMuted; }},
        {"F11", Qt::Key_F11, {}, [](const PlayerSettings& s) { return s.fullScreen; }},
        {"Esc", Qt::Key_Escape, {}, [](const PlayerSettings& s) { return !s.fullScreen; }},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, [](const PlayerSettings& s) { return s.fullScreen; }},
        {"F11 again", Qt::Key_F11, {}, [](const PlayerSettings& s) { return !s.fullScreen; }},
    };
    for (const Step& step : steps) {
        const std::size_t saved = remembered.size();
        Key(step.key, step.modifiers);
        EXPECT_TRUE(step.holds(comforts->Current())) << step.label;
        ASSERT_EQ(remembered.size(), saved + 1) << step.label << " was not remembered once";
        EXPECT_EQ(remembered.back(), comforts->Current()) << step.label;
    }
    EXPECT_EQ(view.Zoom(), 1.0);
    EXPECT_FALSE(view.IsFullScreen());
    EXPECT_TRUE(clicked.empty()) << "a key reached the game: " << clicked.front();
    EXPECT_EQ(game.form.State, before);
    EXPECT_EQ(game.sound.calls, cueCalls);
}

TEST_F(ComfortsTest, TheVolumeIsHeardAtOnceAndMuteKeepsIt) {
    const auto cueCalls = game.sound.calls;
    struct Step {
        std::function<void(Comforts&)> act;
        float gain;
    };
    const std::vector<Step> steps{
        {[](Comforts& c) { c.SetMusicVolume(30); }, 0.3f},
        {[](Comforts& c) { c.SetMusicMuted(true); }, 0.0f},
        {[](Comforts& c) { c.SetMusicMuted(false); }, 0.3f},
        {[](Comforts& c) { c.StepMusicVolume(+1); }, 0.4f},
        {[](Comforts& c) { c.SetMusicVolume(35); }, 0.35f},
        {[](Comforts& c) { c.StepMusicVolume(-1); }, 0.3f},
        {[](Comforts& c) { c.SetMusicVolume(0); }, 0.0f},
        {[](Comforts& c) { c.StepMusicVolume(-1); }, 0.0f},
        {[](Comforts& c) { c.SetMusicVolume(100); }, 1.0f},
        {[](Comforts& c) { c.StepMusicVolume(+1); }, 1.0f},
        // Turning the volume while muted is a wish to hear it.
        {[](Comforts& c) {
             c.SetMusicMuted(true);
             c.StepMusicVolume(-1);
         },
         0.9f},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(*comforts);
        ASSERT_FALSE(gains.empty());
        EXPECT_FLOAT_EQ(gains.back(), steps[i].gain) << "step " << i;
    }
    comforts->SetMusicRepeats(true);
    EXPECT_TRUE(repeats.back());
    EXPECT_EQ(game.sound.calls, cueCalls) << "no cue was stopped, rewound or played again";
}

// The command line's settings hold for this run only: what is remembered
// is what the player had, until the player changes that very setting.
TEST(ComfortsRunTest, TheCommandLineIsNotRemembered) {
    Game game;
    FormView view(game.session);
    PlayerSettings remembered;
    remembered.zoom = 2.0;
    remembered.musicVolume = 70;
    PlayerSettings current = remembered;
    current.zoom = 1.0;
    current.musicMuted = true;
    Comforts comforts(view, remembered, current);
    std::vector<PlayerSettings> saved;
    comforts.OnRemember([&saved](const PlayerSettings& s) { saved.push_back(s); });
    EXPECT_EQ(view.Zoom(), 1.0);

    comforts.SetSoftenFlashing(true);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.back().zoom, 2.0);
    EXPECT_FALSE(saved.back().musicMuted);
    EXPECT_TRUE(saved.back().softenFlashing);

    comforts.SetZoom(1.5);
    EXPECT_EQ(saved.back().zoom, 1.5);
}

// Every entry the player looks for, each with its key where it has one.
TEST_F(ComfortsTest, TheMenuOffersEverythingWithItsKey) {
    Show();
    std::unique_ptr<QMenu> made(menu->MakeMenu());
    QStringList texts;
    for (QAction* action : made->actions()) {
        texts << action->text();
        if (action->menu()) {
            for (QAction* inner : action->menu()->actions()) texts << inner->text();
        }
    }
    for (const char* wanted : {"Zoom", "Full screen", "Music volume", "Mute music", "Mute beep", "Soften flashing",
                               "Music repeats", "Screenshot", "Keys", "Quit", "2.5×", "70 %"}) {
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(wanted); }))
            << wanted;
    }
    using Command = ViewMenu::Command;
    for (const Command command : {Command::ZoomIn, Command::ZoomOut, Command::ActualSize, Command::FullScreen,
                                  Command::MusicLouder, Command::MusicQuieter, Command::MuteMusic,
                                  Command::Screenshot, Command::Keys, Command::Quit}) {
        EXPECT_FALSE(menu->Action(command)->shortcut().isEmpty()) << menu->Action(command)->text().toStdString();
    }
    // The keys' dialog names every key, in Japanese with English below.
    const QString keys = ViewMenu::KeysText();
    for (const char* wanted : {"F11", "F12", "Esc", "Ctrl+0", "全画面", "Full screen", "スクリーンショット", "↓ →, ↑ ←",
                               "十字キー", "A（下のボタン）", "B（右のボタン）", "START", "LB, RB"}) {
        EXPECT_TRUE(keys.contains(QString::fromUtf8(wanted))) << wanted;
    }
}

// The right button belongs to the menu: the game never used it, and no
// handler of the game runs for it.
TEST_F(ComfortsTest, TheRightButtonOpensTheMenuAndClicksNothing) {
    Show();
    const GameState before = game.form.State;
    QTest::mouseClick(view.windowHandle(), Qt::RightButton, {}, view.WidgetOf("Label3")->geometry().center());
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_NE(qobject_cast<QMenu*>(popup), nullptr) << "no menu opened";
    if (popup) popup->close();
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(game.form.State, before);
}

TEST_F(ComfortsTest, AScreenshotIsWhatTheWindowShowsAndTheTitleSaysWhere) {
    comforts->SetZoom(2.5);
    Show();
    QTemporaryDir pictures;
    const QString path = comforts->SaveScreenshot(pictures.path() + "/not-yet-there");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QRegularExpression("^mistrada3-\\d{8}-\\d{6}\\.png$"))) << path.toStdString();
    const QImage shot(path);
    EXPECT_EQ(shot.size(), view.size() * view.devicePixelRatio());
    EXPECT_EQ(shot.size(), QSize(Scaled(593, 2.5), Scaled(386, 2.5)));
    EXPECT_TRUE(view.windowTitle().contains(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.windowTitle() == QString::fromUtf8("ミストラーダ3"); }, 4000));

    // A folder that cannot be made: nothing saved, and the title says so.
    QFile blocker(pictures.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(comforts->SaveScreenshot(pictures.path() + "/file/inside").isEmpty());
    EXPECT_TRUE(view.windowTitle().contains("cannot"));
}

TEST_F(ComfortsTest, InFullScreenThePointerHidesWhenStillAndComesBackWhenMoved) {
    Show();
    comforts->SetFullScreen(true);
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() != nullptr; }, 3000));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    QTest::mouseMove(view.windowHandle(), QPoint(100, 100));
    QTest::mouseMove(view.windowHandle(), QPoint(120, 110));
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    comforts->SetFullScreen(false);
    QTest::qWait(2200);
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "hidden in a window";
}

// Ten seconds of the phantom kingdom's colour cycle (a tick every 150 ms):
// softened, the colour the view shows changes at most once a second;
// otherwise it is the game's colour at every tick. The game's own colours
// are the same either way.
TEST(SoftenedFlashingTest, TheViewChangesAtMostOnceASecondOnlyWhenAsked) {
    std::vector<Colour> gameColours[2];
    for (const bool soften : {false, true}) {
        Game game;
        FormView view(game.session);
        std::int64_t now = 0;
        view.SetColourClock([&now] { return now; });
        view.SetSoftenFlashing(soften);
        game.PlayToTavern();
        game.window.SetTimerEnabled("Timer1", true);
        QColor shown = view.palette().color(QPalette::Window);
        std::int64_t lastChange = -1000000;
        int changes = 0;
        for (now = 150; now <= 10000; now += 150) {
            game.form.Tick("Timer1");
            gameColours[soften].push_back(game.window.WindowColour());
            const QColor seen = view.palette().color(QPalette::Window);
            if (!soften) {
                EXPECT_EQ(seen, ToQColor(game.window.WindowColour())) << "at " << now;
                continue;
            }
            if (seen != shown) {
                EXPECT_GE(now - lastChange, 1000) << "two changes within a second, at " << now;
                lastChange = now;
                shown = seen;
                ++changes;
            }
        }
        if (soften) {
            EXPECT_GE(changes, 5) << "the cycle is still seen";
            EXPECT_LE(changes, 10);
        }
        // Leaving the kingdom shows black at once, softened or not.
        game.window.SetTimerEnabled("Timer1", false);
        game.window.SetWindowColour(colours::Black);
        EXPECT_EQ(view.palette().color(QPalette::Window), QColor(Qt::black));
    }
    EXPECT_EQ(gameColours[0], gameColours[1]);
}

TEST(SoftenedColourTest, ABlendIsHalfwayAndTheLaterColourIsShownASecondOn) {
    SoftenedColour softened;
    softened.SetEnabled(true);
    EXPECT_EQ(softened.Show(colours::Black, false, -5000).colour, colours::Black);
    const auto first = softened.Show(colours::Red, true, 150);
    EXPECT_EQ(first.colour, (Colour{128, 0, 0}));
    const auto early = softened.Show(colours::Blue, true, 300);
    EXPECT_EQ(early.colour, first.colour);
    ASSERT_TRUE(early.lookAgainIn);
    EXPECT_EQ(*early.lookAgainIn, 850);
    EXPECT_EQ(softened.Show(colours::Blue, true, 1150).colour, (Colour{64, 0, 128}));
}

}  // namespace
}  // namespace mistrada
