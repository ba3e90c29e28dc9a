// The arrow keys walk the choices as Tab and Shift+Tab do; a key held or
// mashed across a new screen does not act on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <functional>

#include "game/battle/BattleStep.h"
#include "qt/FormView.h"
#include "support/BattleFixture.h"

namespace mistrada {
namespace {

using testing::Game;

std::string FocusedIn(const QWidget& view) {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus != &view ? focus->objectName().toStdString() : "Form1";
}

struct Scene {
    std::string name;
    std::function<void(Game&)> reach;
};

const Scene kScenes[] = {
    {"Tavern", [](Game& g) { g.PlayToTavern(); }},
    {"Shop",
     [](Game& g) {
         g.PlayToTavern();
         g.form.Click("Button3");
         g.form.Click("Button9");
     }},
    {"BattleMenu",
     [](Game& g) {
         g.PlayToTavern();
         for (const char* name : {"Button3", "Button8", "Button13", "BitBtn1", "Button17", "Button7"}) g.form.Click(name);
         g.clock.Set(0);  // the zombie, at the first step north
         g.form.Click("Button19");
     }},
    {"Question",
     [](Game& g) {
         g.PlayToTavern();
         for (const char* name : {"Button3", "Button8", "Button13"}) g.form.Click(name);
     }},
};

struct ArrowCase {
    Scene scene;
    Qt::Key arrow;
    const char* arrowName;
};

std::vector<ArrowCase> ArrowCases() {
    std::vector<ArrowCase> cases;
    for (const Scene& scene : kScenes) {
        for (const auto& [key, name] : {std::pair{Qt::Key_Up, "Up"}, std::pair{Qt::Key_Down, "Down"},
                                        std::pair{Qt::Key_Left, "Left"}, std::pair{Qt::Key_Right, "Right"}}) {
            cases.push_back({scene, key, name});
        }
    }
    return cases;
}

class ArrowKeysTest : public ::testing::TestWithParam<ArrowCase> {};

// Named in test listings by their names, never by their bytes.
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.scene.name << " " << c.arrowName; }

TEST_P(ArrowKeysTest, WalkAsTabAndShiftTabDo) {
    Game game;
    GetParam().scene.reach(game);
    FormView view(game.session);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const bool on = GetParam().arrow == Qt::Key_Down || GetParam().arrow == Qt::Key_Right;
    // Two steps from the first choice, the second round about the end.
    for (int step = 0; step < 2; ++step) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QTest::keyClick(view.windowHandle(), on ? Qt::Key_Tab : Qt::Key_Backtab);
        const std::string byTab = FocusedIn(view);
        from->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(view.windowHandle(), GetParam().arrow);
        EXPECT_EQ(FocusedIn(view), byTab) << "step " << step;
        EXPECT_NE(QApplication::focusWidget(), from) << "step " << step;
    }
    EXPECT_FALSE(game.window.Closed());
}

INSTANTIATE_TEST_SUITE_P(Scenes, ArrowKeysTest, ::testing::ValuesIn(ArrowCases()),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) {
                             return info.param.scene.name + info.param.arrowName;
                         });

// One key event, as the desktop delivers it, to whatever has the keyboard.
void Send(FormView& view, QEvent::Type type, Qt::Key key, bool repeat = false) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &view;
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    QApplication::sendEvent(to, &event);
}

// A step of a key sequence, at a time in milliseconds: 'd' down, 'r' the
// desktop's repeat, 'u' up.
struct KeyStep {
    char what;
    std::int64_t at;
};

struct MashCase {
    std::string name;
    Qt::Key key;
    std::vector<KeyStep> steps;  // the first shows the new screen
    int leftAfter;               // how many steps leave the new screen untouched
};

// A battle at the enemy's turn in the real window, whose keys are read at
// `now`.
struct WindowOnTurn {
    WindowOnTurn(std::int32_t enemyHP, std::int32_t hp) : game(3, enemyHP, hp) {
        view.SetInputClock([this] { return now; });
    }
    bool Show() {
        view.show();
        return QTest::qWaitForWindowActive(&view);
    }
    testing::EnemyTurnGame game;
    std::int64_t now = 0;
    FormView view{game.session};
};

const MashCase kGameOverCases[] = {
    {"HeldSpace", Qt::Key_Space, {{'d', 0}, {'r', 500}, {'r', 533}, {'r', 566}, {'u', 600}, {'d', 1500}}, 5},
    {"HeldSpaceAsReleasesAndPresses", Qt::Key_Space,
     {{'d', 0}, {'u', 500}, {'d', 500}, {'u', 533}, {'d', 533}, {'u', 700}, {'d', 1200}}, 6},
    {"OneSpaceTooMany", Qt::Key_Space, {{'d', 0}, {'u', 60}, {'d', 130}, {'u', 190}, {'d', 800}}, 4},
    {"HeldEnter", Qt::Key_Return, {{'d', 0}, {'r', 500}, {'r', 533}, {'u', 540}, {'d', 1000}}, 4},
};

class GameOverMashTest : public ::testing::TestWithParam<MashCase> {};

void PrintTo(const MashCase& c, std::ostream* os) { *os << c.name; }

// The last message's key shows the game over; only a press the player
// could have meant for "ゲームオーバー" ends the game.
TEST_P(GameOverMashTest, EndsTheGameOnlyOnceTheKeyWasLetGo) {
    WindowOnTurn on(10, 2);
    auto& [game, now, view] = on;
    game.NextDraws({{3, 0}});
    game.form.Click("Panel13");  // the blow that kills: its message waits
    ASSERT_TRUE(on.Show());
    ASSERT_EQ(FocusedIn(view), "Panel13");
    const auto& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        now = steps[i].at;
        Send(view, steps[i].what == 'u' ? QEvent::KeyRelease : QEvent::KeyPress, GetParam().key, steps[i].what == 'r');
        if (i == 0) {
            ASSERT_TRUE(game.Shown("Label40")) << "the game over is shown";
        }
        if (static_cast<int>(i) < GetParam().leftAfter) {
            ASSERT_FALSE(game.window.Closed()) << "ended at step " << i;
        }
    }
    EXPECT_TRUE(game.window.Closed()) << "a press the player meant ends it";
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverMashTest, ::testing::ValuesIn(kGameOverCases),
                         [](const ::testing::TestParamInfo<MashCase>& info) { return info.param.name; });

// After a victory the field's first button has the keyboard: a held Enter
// does not walk on with it.
TEST(VictoryMashTest, ARepeatedEnterDoesNotWalkOn) {
    WindowOnTurn on(0, 30);
    auto& [game, now, view] = on;
    game.form.Click("Panel13");  // the enemy is beaten: its message waits
    ASSERT_TRUE(on.Show());
    // Enter at a player's pace through the messages; the last ends the
    // battle and is held down.
    for (int i = 0; i < 5 && game.Shown("Panel13"); ++i) {
        now += 1000;
        Send(view, QEvent::KeyPress, Qt::Key_Return);
        if (game.Shown("Panel13")) Send(view, QEvent::KeyRelease, Qt::Key_Return);
    }
    ASSERT_EQ(game.PlacesShown().size(), 1u) << "back on the field";
    const auto before = game.Take();
    for (int i = 0; i < 4; ++i) {
        now += i == 0 ? 500 : 33;
        Send(view, QEvent::KeyPress, Qt::Key_Return, true);
    }
    Send(view, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(game.Take(), before) << "the held Enter acted on the field";
    now += 1000;
    Send(view, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_NE(game.Take(), before) << "pressed again later, the field's button acts";
}

}  // namespace
}  // namespace mistrada
