// The credits in the real window: Timer2 ticks once a second on its own,
// and the last tick closes the window, which ends the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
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
    FormView view{game.session};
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

// The leftmost column of the label holding anything but its background.
int FirstInkColumn(QWidget* label) {
    const QImage image = label->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) return x;
        }
    }
    return -1;
}

// A credit line is placed by its leading half-width blanks, one column
// (half a full-width blank) each, whatever the face's own blank is.
TEST_F(CreditsViewTest, LeadingBlanksPlaceTheLineByColumns) {
    QWidget* label = view.WidgetOf("Label75");
    game.window.SetCaption("Label75", "KUVO ");
    const int bare = FirstInkColumn(label);
    game.window.SetCaption("Label75", "                KUVO ");
    const int placed = FirstInkColumn(label);
    const qreal column = QFontMetricsF(label->font()).horizontalAdvance(QChar(0x3000)) / 2;
    EXPECT_GT(column, 5.0);
    EXPECT_NEAR(placed - bare, 16 * column, 1.0);
    // The label still holds the game's text, blanks and all.
    EXPECT_EQ(qobject_cast<QLabel*>(label)->text(), QString::fromUtf8("                KUVO "));
    EXPECT_NEAR(label->width(), 16 * column + QFontMetricsF(label->font()).horizontalAdvance("KUVO "), 2.0);
}

}  // namespace
}  // namespace mistrada
