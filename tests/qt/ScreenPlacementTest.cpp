#include "qt/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "qt/FormView.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

// The window's frame: 593 × 386 inside, a title bar and thin borders.
constexpr QSize kFrame(593 + 2, 386 + 30);
constexpr QPoint kPlace(276, 170);

struct PlacementCase {
    const char* label;
    QRect available;
    QPoint expected;
};

class ScreenPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ScreenPlacementTest, TheWindowKeepsItsPlaceWhereItFitsAndMovesJustEnoughWhereNot) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceOnScreen(kPlace, kFrame, c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPlacementTest,
    ::testing::Values(
        PlacementCase{"FullHd", QRect(0, 0, 1920, 1080), kPlace},
        PlacementCase{"JustLargeEnough", QRect(0, 0, 276 + 595, 170 + 416), kPlace},
        PlacementCase{"OnePixelTooNarrow", QRect(0, 0, 276 + 594, 1080), QPoint(275, 170)},
        PlacementCase{"Small800x600", QRect(0, 0, 800, 600), QPoint(800 - 595, 170)},
        PlacementCase{"PanelAlongTheBottom", QRect(0, 0, 1024, 560), QPoint(276, 560 - 416)},
        PlacementCase{"PanelAlongTheTop", QRect(0, 200, 1024, 568), QPoint(276, 200)},
        PlacementCase{"SecondScreenOnTheRight", QRect(1920, 0, 1280, 1024), QPoint(1920, 170)},
        PlacementCase{"SmallerThanTheWindow", QRect(0, 0, 400, 300), QPoint(0, 0)},
        PlacementCase{"SmallerAndOffset", QRect(100, 50, 400, 300), QPoint(100, 50)}),
    [](const auto& info) { return std::string(info.param.label); });

// Run on a 640 × 480 screen (the CTest entry qt.small_screen): the window
// does not fit at its place and moves just enough to be wholly seen.
TEST(SmallScreenTest, TheWindowMovesJustEnoughToBeWhollySeen) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    if (free.contains(QRect(kPlace, QSize(593, 386)))) GTEST_SKIP() << "this screen holds the window at its place";
    testing::Game game;
    FormView view(game.session);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(0);  // the second look, once the frame is known
    const QRect frame = view.frameGeometry();
    EXPECT_TRUE(free.contains(frame)) << "frame at " << frame.x() << "," << frame.y();
    // Just enough: each edge that had to move now lies on the screen's edge.
    if (kPlace.x() + frame.width() > free.right() + 1) {
        EXPECT_EQ(frame.right(), free.right());
    } else {
        EXPECT_EQ(frame.x(), kPlace.x());
    }
    if (kPlace.y() + frame.height() > free.bottom() + 1) {
        EXPECT_EQ(frame.bottom(), free.bottom());
    } else {
        EXPECT_EQ(frame.y(), kPlace.y());
    }
}

}  // namespace
}  // namespace mistrada
