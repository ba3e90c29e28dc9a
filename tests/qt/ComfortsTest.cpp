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
#include <QAbstractButton>
#include <QDialog>
#include <QTimer>

#include "game/Landmarks.h"
#include "qt/Comforts.h"
#include "qt/FlashingQuestion.h"
#include "qt/Notice.h"
#include "text/Catalogue.h"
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
    for (const char* wanted : {"ズーム", "全画面", "音量", "音楽を消す", "ビープ音を消す", "点滅をやわらげる",
                               "音楽をくり返す", "スクリーンショット", "キー一覧", "終了", "言語", "2.5×", "70 %"}) {
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const QString& t) { return t.contains(QString::fromUtf8(wanted)); }))
            << wanted;
    }
    using Command = ViewMenu::Command;
    for (const Command command : {Command::ZoomIn, Command::ZoomOut, Command::ActualSize, Command::FullScreen,
                                  Command::MusicLouder, Command::MusicQuieter, Command::MuteMusic,
                                  Command::Screenshot, Command::Keys, Command::Quit}) {
        EXPECT_FALSE(menu->Action(command)->shortcut().isEmpty()) << menu->Action(command)->text().toStdString();
    }
    // The keys' dialog names every key.
    const QString keys = ViewMenu::KeysText();
    for (const char* wanted : {"F11", "F12", "Esc", "Ctrl+0", "全画面", "スクリーンショット", "↓ →, ↑ ←", "十字キー",
                               "A（下のボタン）", "B（右のボタン）", "START", "LB, RB"}) {
        EXPECT_TRUE(keys.contains(QString::fromUtf8(wanted))) << wanted;
    }
}

// Every text the menu and the keys' list show, in every place.
QStringList MenuTexts(const QMenu& menu) {
    QStringList texts{menu.title()};
    for (const QAction* action : menu.actions()) {
        if (action->menu()) {
            texts << MenuTexts(*action->menu());
        } else if (!action->data().isValid()) {  // languages go by their own names
            texts << action->text();
        }
    }
    return texts;
}

bool HasJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) || (c.unicode() >= 0xff00 && c.unicode() <= 0xffef);
    });
}

// The menu, the keys' list and its button speak the player's language
// alone; a language chosen from the menu is spoken at once and remembered.
TEST_F(ComfortsTest, TheMenuAndTheKeysSpeakThePlayersLanguageAlone) {
    comforts->OnLanguage([](Language language) { UseLanguage(language); });
    Show();
    const struct {
        Language language;
        const char* title;
        const char* close;
    } cases[] = {{Language::English, "Keys", "Close"}, {Language::Japanese, "キー一覧", "閉じる"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(LanguageCode(c.language)));
        comforts->SetLanguage(c.language);
        EXPECT_EQ(remembered.back().language, c.language);
        std::unique_ptr<QMenu> made(menu->MakeMenu());
        const QStringList texts = MenuTexts(*made);
        ASSERT_GT(texts.size(), 20);
        for (const QString& text : texts) {
            // Separators, and numbers alike in both: 2.5×, 70 %.
            if (text.isEmpty() || text.contains(QRegularExpression(QStringLiteral("^[0-9. ×%]+$")))) continue;
            const bool latin = text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
            EXPECT_EQ(HasJapanese(text), c.language == Language::Japanese) << text.toStdString();
            EXPECT_EQ(latin, c.language == Language::English) << text.toStdString();
        }
        QString dialogTitle, buttons;
        QTimer::singleShot(0, menu, [&] {
            QDialog* dialog = menu->KeysDialog();
            ASSERT_NE(dialog, nullptr);
            dialogTitle = dialog->windowTitle();
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) buttons += button->text();
            dialog->reject();
        });
        menu->ShowKeys();
        EXPECT_EQ(dialogTitle, QString::fromUtf8(c.title));
        EXPECT_EQ(buttons, QString::fromUtf8(c.close));
        EXPECT_EQ(HasJapanese(ViewMenu::KeysText()), c.language == Language::Japanese);
    }
}

// The window grows and shrinks about its centre (to the pixel: odd sizes
// halve unevenly); where the screen ends it stops there instead, wholly
// seen. The screen is 2560 × 1440.
TEST_F(ComfortsTest, ZoomKeepsTheWindowsCentreAsFarAsTheScreenAllows) {
    Show();
    const QRect screen(0, 0, 2560, 1440);
    const struct {
        const char* where;
        QPoint place;  // at 1×
        double zoom;
        bool centreKept;  // else it stands against the screen's edge
    } cases[] = {
        {"in the middle", {800, 500}, 2.0, true},
        {"in the middle, at 3×", {1000, 500}, 3.0, true},
        {"near the top-left corner", {10, 10}, 2.0, false},
        {"near the bottom-right corner", {2560 - 600, 1440 - 400}, 2.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        comforts->SetZoom(1.0);
        view.PlaceAt(c.place);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.pos() == c.place; }, 1000));
        const QPoint before = view.frameGeometry().center();
        comforts->SetZoom(c.zoom);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.size() == QSize(Scaled(593, c.zoom), Scaled(386, c.zoom)); }, 1000));
        QTest::qWait(20);
        const QRect after = view.frameGeometry();
        EXPECT_TRUE(screen.contains(after)) << after.x() << "," << after.y();
        const QPoint moved = after.center() - before;
        if (c.centreKept) {
            EXPECT_LE(std::abs(moved.x()), 1) << moved.x();
            EXPECT_LE(std::abs(moved.y()), 1) << moved.y();
        } else {
            EXPECT_TRUE(after.left() == 0 || after.top() == 0 || after.right() == screen.right() ||
                        after.bottom() == screen.bottom());
        }
        // And back: about where it was.
        comforts->SetZoom(1.0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.size() == QSize(593, 386); }, 1000));
        if (c.centreKept) {
            EXPECT_LE((view.frameGeometry().center() - before).manhattanLength(), 2);
        }
    }
}

// In full screen the zoom keys say why they do nothing, and the zoom the
// window comes back to is the one it left.
TEST_F(ComfortsTest, InFullScreenTheZoomWaitsAndANoticeSaysSo) {
    comforts->SetZoom(2.0);
    Show();
    comforts->SetFullScreen(true);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(comforts->Current().zoom, 2.0);
    EXPECT_EQ(remembered.back().zoom, 2.0);
    EXPECT_FALSE(comforts->Notices().Text().isEmpty());
    comforts->SetFullScreen(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.size() == QSize(1186, 772); }, 1000));
}

// The first time the window starts to flash, a notice asks whether to
// soften it; a key answers, and the answer is remembered for good. A
// question that went unanswered (another notice took its place) is not.
TEST_F(ComfortsTest, TheFirstFlashingAsksWhetherToSoftenIt) {
    Show();
    const struct {
        const char* answer;
        Qt::Key key;             // none: another notice comes first
        bool softened;
        bool remembered;
    } cases[] = {
        {"S softens it", Qt::Key_S, true, true},
        {"N leaves it", Qt::Key_N, false, true},
        {"unanswered", Qt::Key_unknown, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        PlayerSettings start;
        start.zoom = 1.0;
        Game fresh;
        FormView freshView(fresh.session);
        Comforts freshComforts(freshView, start, start);
        std::vector<PlayerSettings> saved;
        freshComforts.OnRemember([&saved](const PlayerSettings& s) { saved.push_back(s); });
        const FlashingQuestion question(fresh.window, freshComforts, freshView);
        freshView.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&freshView));
        fresh.window.SetTimerEnabled(landmarks::kColourCycle, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return question.Asking(); }, 1000));
        EXPECT_FALSE(freshComforts.Notices().Text().isEmpty());
        if (c.key == Qt::Key_unknown) {
            freshComforts.Notices().Show(QStringLiteral("a screenshot, say"), 0);
            EXPECT_FALSE(question.Asking());
            QTest::keyClick(freshView.windowHandle(), Qt::Key_S);  // the keys answer only while it asks
        } else {
            QTest::keyClick(freshView.windowHandle(), c.key);
            EXPECT_TRUE(freshComforts.Notices().Text().isEmpty());
        }
        EXPECT_EQ(freshComforts.Current().softenFlashing, c.softened);
        EXPECT_EQ(!saved.empty() && saved.back().flashingAsked, c.remembered);
        // Once a run at most, answered or not.
        fresh.window.SetTimerEnabled(landmarks::kColourCycle, false);
        fresh.window.SetTimerEnabled(landmarks::kColourCycle, true);
        QTest::qWait(50);
        EXPECT_FALSE(question.Asking());
    }
    // Answered in an earlier run: never asked.
    PlayerSettings answered;
    answered.zoom = 1.0;
    answered.flashingAsked = true;
    Comforts again(view, answered, answered);
    const FlashingQuestion question(game.window, again, view);
    game.window.SetTimerEnabled(landmarks::kColourCycle, true);
    QTest::qWait(50);
    EXPECT_FALSE(question.Asking());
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

TEST_F(ComfortsTest, AScreenshotIsWhatTheWindowShowsAndANoticeSaysWhere) {
    comforts->SetZoom(2.5);
    Show();
    QTemporaryDir pictures;
    // An earlier notice is not in the picture.
    comforts->Notices().Show(QStringLiteral("earlier"), 0);
    const QImage before = view.grab().toImage();
    comforts->Notices().Hide();
    const QImage bare = view.grab().toImage();
    comforts->Notices().Show(QStringLiteral("earlier"), 0);
    const QString path = comforts->SaveScreenshot(pictures.path() + "/not-yet-there");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QRegularExpression("^mistrada3-\\d{8}-\\d{6}\\.png$"))) << path.toStdString();
    const QImage shot(path);
    EXPECT_EQ(shot.size(), view.size() * view.devicePixelRatio());
    EXPECT_EQ(shot.size(), QSize(Scaled(593, 2.5), Scaled(386, 2.5)));
    EXPECT_NE(before, bare) << "the notice was drawn over the game";
    EXPECT_EQ(shot.convertToFormat(bare.format()), bare) << "the notice is not in the screenshot";
    EXPECT_TRUE(comforts->Notices().Text().contains(path)) << comforts->Notices().Text().toStdString();
    EXPECT_EQ(view.windowTitle(), QString::fromUtf8("ミストラーダ3"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return comforts->Notices().Text().isEmpty(); }, Notice::kShortMs + 1000));

    // A folder that cannot be made: nothing saved, and the notice says so.
    QFile blocker(pictures.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(comforts->SaveScreenshot(pictures.path() + "/file/inside").isEmpty());
    EXPECT_TRUE(comforts->Notices().Text().contains(pictures.path() + "/file/inside"));
}

// The notice lies over the game but never takes its click: a click on it
// goes to the control beneath.
TEST_F(ComfortsTest, ANoticeNeverTakesAClickMeantForTheGame) {
    Show();
    game.PlayToTavern();
    comforts->Notices().Show(QStringLiteral("A long notice over the lower part of the game, as wide as it can be"), 0);
    QWidget* notice = &comforts->Notices();
    ASSERT_TRUE(notice->isVisible());
    // Whatever game control lies under the notice's centre gets the click.
    const QPoint centre = notice->geometry().center();
    EXPECT_NE(view.childAt(centre), notice) << "the notice is found under the pointer";
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_FALSE(clicked.empty()) << "the click reached the game";
    EXPECT_FALSE(notice->hasFocus());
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
        QColor shown = view.WindowColourShown();
        std::int64_t lastChange = -1000000;
        int changes = 0;
        for (now = 150; now <= 10000; now += 150) {
            game.form.Tick("Timer1");
            gameColours[soften].push_back(game.window.WindowColour());
            const QColor seen = view.WindowColourShown();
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
        EXPECT_EQ(view.WindowColourShown(), QColor(Qt::black));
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
