#include <gtest/gtest.h>

#include "window/WindowModel.h"

namespace mistrada {
namespace {

using K = ControlKind;

// A small window: a panel with a label and a button, a memo, a timer.
std::vector<ControlLayout> SmallLayout() {
    return {
        {.name = "Pic", .kind = K::Image},
        {.name = "Box", .kind = K::Panel, .visible = false},
        {.name = "Line", .kind = K::Label, .parent = "Box", .left = 16, .text = "old"},
        {.name = "Off", .kind = K::Label, .parent = "Box", .visible = false},
        {.name = "Memo", .kind = K::Memo},
        {.name = "Tick", .kind = K::Timer, .interval = 150},
    };
}

struct CountingListener : WindowListener {
    int visibility = 0, text = 0, left = 0, colour = 0, timer = 0, beeps = 0, closed = 0;
    void VisibilityChanged(int) override { ++visibility; }
    void TextChanged(int) override { ++text; }
    void LeftChanged(int) override { ++left; }
    void WindowColourChanged() override { ++colour; }
    void TimerChanged(int) override { ++timer; }
    void Beeped() override { ++beeps; }
    void WindowClosed() override { ++closed; }
};

class WindowModelTest : public ::testing::Test {
protected:
    WindowModelTest() { window.AddListener(&listener); }
    WindowModel window{SmallLayout()};
    CountingListener listener;
};

TEST_F(WindowModelTest, AHiddenPanelHidesItsChildrenWithoutTouchingTheirFlags) {
    EXPECT_TRUE(window.IsVisible("Line"));
    EXPECT_FALSE(window.IsShown("Line"));

    window.ShowControl("Box");
    EXPECT_TRUE(window.IsShown("Line"));
    EXPECT_FALSE(window.IsShown("Off"));

    window.HideControl("Line");
    window.HideControl("Box");
    window.ShowControl("Box");
    // Each child comes back as it was left.
    EXPECT_FALSE(window.IsShown("Line"));
    EXPECT_FALSE(window.IsVisible("Line"));
}

TEST_F(WindowModelTest, CaptionsAndMemoTextsAreReplacedWhole) {
    window.SetCaption("Line", "new text");
    EXPECT_EQ(window.Text("Line"), "new text");
    window.SetCaption("Line", "");
    EXPECT_EQ(window.Text("Line"), "");
    EXPECT_EQ(window.Left("Line"), 16);  // a caption never moves its label

    window.SetMemoText("Memo", "line one");
    window.ShowDialogue("Memo", "宿屋", "「ようこそ」");
    EXPECT_EQ(window.Text("Memo").rfind("宿屋", 0), 0u);
    EXPECT_NE(window.Text("Memo").find("「ようこそ」"), std::string::npos);
}

TEST_F(WindowModelTest, OperationsOnTheWrongKindOfControlAreRefused) {
    EXPECT_THROW(window.SetCaption("Memo", "x"), std::invalid_argument);
    EXPECT_THROW(window.SetMemoText("Line", "x"), std::invalid_argument);
    EXPECT_THROW(window.SetTimerEnabled("Box", true), std::invalid_argument);
    EXPECT_THROW(window.ShowControl("Nothing"), std::out_of_range);
}

TEST_F(WindowModelTest, StartingARunningTimerChangesNothing) {
    window.SetTimerEnabled("Tick", true);
    window.SetTimerEnabled("Tick", true);
    EXPECT_TRUE(window.TimerEnabled("Tick"));
    EXPECT_EQ(listener.timer, 1);  // the real timer is not restarted
    window.SetTimerEnabled("Tick", false);
    EXPECT_FALSE(window.TimerEnabled("Tick"));
    EXPECT_EQ(listener.timer, 2);
}

TEST_F(WindowModelTest, ColourLeftAndBeepAreHeld) {
    EXPECT_EQ(window.WindowColour(), colours::Lime);
    window.SetWindowColour(colours::Black);
    EXPECT_EQ(window.WindowColour().Hex(), "#000000");
    window.SetLeft("Pic", 42);
    EXPECT_EQ(window.Left("Pic"), 42);
    window.SystemBeep();
    window.SystemBeep();
    EXPECT_EQ(window.Beeps(), 2);
    EXPECT_EQ(listener.beeps, 2);
}

TEST_F(WindowModelTest, OnlyRealChangesAreReported) {
    window.HideControl("Box");  // already hidden
    window.SetCaption("Line", "old");
    window.SetLeft("Line", 16);
    window.SetWindowColour(colours::Lime);
    EXPECT_EQ(listener.visibility + listener.text + listener.left + listener.colour, 0);
}

TEST_F(WindowModelTest, AClosedWindowShowsNothingAndStopsItsTimers) {
    window.SetTimerEnabled("Tick", true);
    window.CloseWindow();
    window.CloseWindow();
    EXPECT_TRUE(window.Closed());
    EXPECT_FALSE(window.IsShown("Pic"));
    EXPECT_FALSE(window.TimerEnabled("Tick"));
    EXPECT_EQ(listener.closed, 1);
}

TEST(WindowModelLayoutTest, BrokenLayoutsAreRejected) {
    EXPECT_THROW(WindowModel({{.name = "A"}, {.name = "A"}}), std::invalid_argument);
    EXPECT_THROW(WindowModel({{.name = "Child", .parent = "Later"}, {.name = "Later", .kind = K::Panel}}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace mistrada
