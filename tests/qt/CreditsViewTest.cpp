// The credits in the real window: Timer2 ticks once a second on its own,
// and the last tick closes the window, which ends the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "qt/FormView.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

class CreditsViewTest : public ::testing::Test {
protected:
    CreditsViewTest() {
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        // As the demon king's defeat leaves the window.
        game.PlayToTavern();
        game.window.HideControl("Panel3");
        game.window.HideControl("Panel2");
        for (auto name : {"Label75", "Panel35", "Panel36", "Image51"}) game.window.ShowControl(name);
        game.window.SetTimerEnabled("Timer2", true);
    }

    QTimer* CreditsTimer() {
        for (QTimer* timer : view.findChildren<QTimer*>()) {
            if (timer->interval() == 1000) return timer;
        }
        return nullptr;
    }

    testing::Game game;
    FormView view{game.window, game.form};
};

TEST_F(CreditsViewTest, TheCreditsTickOnceASecondAndMoveThePicture) {
    QTimer* timer = CreditsTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    QTest::qWait(500);
    EXPECT_EQ(game.form.State.CreditsTick, 0);  // the first tick is a full second away
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.form.State.CreditsTick == 1; }, 1500));
    EXPECT_EQ(view.WidgetOf("Image51")->x(), 1);
    EXPECT_EQ(view.WidgetOf("Image51")->y(), 40);
}

// The program's event loop ends with its last window: run it, and see the
// credits' last tick end it well before a safety timer would.
TEST_F(CreditsViewTest, TheLastTickClosesTheWindowAndEndsTheProgram) {
    game.form.State.CreditsTick = 120;  // the next tick is past the last line
    QTimer safety;
    safety.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&safety, &QTimer::timeout, [&] {
        timedOut = true;
        QApplication::exit(1);
    });
    safety.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(game.window.Closed());
    EXPECT_EQ(game.form.State.CreditsTick, 121);
    EXPECT_FALSE(view.isVisible());
    EXPECT_FALSE(CreditsTimer()->isActive());
}

}  // namespace
}  // namespace mistrada
