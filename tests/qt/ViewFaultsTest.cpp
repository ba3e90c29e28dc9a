// Two faults a new player met in the view: money of four digits and more
// cut at the status panel's edge, and the keyboard's dotted mark left on
// the screen through the credits where the message panel had been.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "qt/FocusMark.h"
#include "qt/FormView.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

struct MoneyCase {
    const char* money;
    double zoom;
};

class MoneyTest : public ::testing::TestWithParam<MoneyCase> {};

// Every digit is drawn inside the status panel's bevels, while the model
// keeps the layout's left edge of the money label.
TEST_P(MoneyTest, EveryDigitIsSeenInsideTheStatusPanel) {
    Game game;
    FormView view(game.session);
    view.SetZoom(GetParam().zoom);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    game.PlayToTavern();
    game.window.SetCaption("Label19", GetParam().money);
    EXPECT_EQ(game.window.Left("Label19"), 136) << "the model's layout changed";

    auto* money = qobject_cast<QLabel*>(view.WidgetOf("Label19"));
    QWidget* panel = view.WidgetOf("Panel2");
    // Two bevels of two layout pixels on each side.
    const int bevels = static_cast<int>(std::lround(4 * view.Scale()));
    const QRect inside = panel->rect().adjusted(bevels, bevels, -bevels, -bevels);
    const QRect ink = QFontMetrics(money->font()).boundingRect(money->text()).translated(money->x(), 0);
    EXPECT_GE(ink.left(), inside.left());
    EXPECT_LE(ink.right(), inside.right()) << GetParam().money;
    EXPECT_LE(money->geometry().right(), inside.right());

    // On the screen: the panel's white reaches its bevel on the money's row
    // only once the last digit has ended (no digit runs into the bevel).
    const QImage shot = panel->grab().toImage();
    const int row = money->y() + money->height() / 2;
    EXPECT_EQ(shot.pixelColor(inside.right(), row), QColor(Qt::white)) << GetParam().money << " touches the bevel";
    // Small sums stay exactly where the layout puts them.
    if (std::string(GetParam().money).size() <= 2) {
        EXPECT_EQ(money->x(), std::lround(136 * view.Scale()));
    }
}

INSTANTIATE_TEST_SUITE_P(Sums, MoneyTest,
                         ::testing::Values(MoneyCase{"5", 1.0}, MoneyCase{"999", 1.0}, MoneyCase{"1128", 1.0},
                                           MoneyCase{"3000", 1.0}, MoneyCase{"99999", 1.0}, MoneyCase{"99999", 1.5},
                                           MoneyCase{"99999", 2.5}, MoneyCase{"99999", 4.0}),
                         [](const auto& info) {
                             return std::string(info.param.money) + "_at_" +
                                    std::to_string(static_cast<int>(info.param.zoom * 10));
                         });

FocusMark* MarkOf(FormView& view) {
    for (QWidget* widget : view.findChildren<QWidget*>()) {
        if (auto* mark = dynamic_cast<FocusMark*>(widget)) return mark;
    }
    return nullptr;
}

// The ending hides the message panel that had the keyboard, and the
// credits roll over a black window: no dotted box may stay behind.
TEST(FocusMarkTest, AHiddenControlNeverShowsTheMark) {
    Game game;
    FormView view(game.session);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // After the final battle only the message panel takes the keyboard.
    game.PlayToTavern();
    game.window.HideControl("Panel3");
    game.window.ShowControl("Panel13");
    view.RefreshFocus();
    FocusMark* mark = MarkOf(view);
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->isVisible()) << "the message panel has the keyboard and its mark";

    // As the demon king's defeat leaves the window, the credits begin.
    game.window.HideControl("Panel3");
    game.window.HideControl("Panel2");
    game.window.HideControl("Panel13");
    game.window.SetWindowColour(colours::Black);
    for (auto name : {"Label75", "Panel35", "Panel36", "Image51"}) game.window.ShowControl(name);
    EXPECT_FALSE(mark->isVisible());

    const QImage shot = view.grab().toImage();
    int lit = 0;
    for (int y = 280; y < 386; ++y) {
        for (int x = 70; x < 530; ++x) lit += shot.pixelColor(x, y) != QColor(Qt::black);
    }
    EXPECT_EQ(lit, 0) << "something is drawn where the message panel was";

    // Shown again, the panel shows its mark again while it has the keyboard.
    game.window.ShowControl("Panel13");
    if (view.WidgetOf("Panel13")->hasFocus()) {
        EXPECT_TRUE(mark->isVisible());
    }
}

// A panel hidden around the control that has the keyboard hides it too.
TEST(FocusMarkTest, AControlInAHiddenPanelShowsNoMark) {
    Game game;
    FormView view(game.session);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    game.PlayToTavern();
    game.window.ShowControl("Panel12");
    view.RefreshFocus();
    QWidget* attack = view.WidgetOf("Label34");
    attack->setFocus();
    FocusMark* mark = MarkOf(view);
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->isVisible());
    FocusMark direct(&view);
    direct.Follow(attack);
    game.window.HideControl("Panel12");
    EXPECT_FALSE(direct.isVisible());
    EXPECT_FALSE(mark->isVisible());
}

}  // namespace
}  // namespace mistrada
