/*
 * Tests WindowModel's record of a window's controls: visibility through a parent panel, captions
 * and memo texts, timers, colour, left position, beeps and closing, and which changes reach
 * listeners. Each fixture test builds the model from SmallLayout and registers a CountingListener
 * before its body runs, so the counters hold only the notifications that body causes. Layout
 * checks and the language test build their own models outside the fixture.
 */
#include <gtest/gtest.h>

#include "window/WindowModel.h"

namespace mistrada {
namespace {

using K = ControlKind;

// A small window: a panel with a label and a button, a memo, a timer.
std::vector<ControlLayout> SmallLayout() {
    // Box starts hidden, so its children are not shown even though Line's own flag is visible and
    // only Off's flag is false; Line starts at left 16 with text "old", values later tests compare
    // against.
    return {
        {.name = "Pic", .kind = K::Image},
        {.name = "Box", .kind = K::Panel, .visible = false},
        {.name = "Line", .kind = K::Label, .parent = "Box", .left = 16, .text = "old"},
        {.name = "Off", .kind = K::Label, .parent = "Box", .visible = false},
        {.name = "Memo", .kind = K::Memo},
        {.name = "Tick", .kind = K::Timer, .interval = 150},
    };
}

// Each field counts one kind of notification from zero, so a test can assert an exact count or
// that a sum stayed at zero.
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
    // Both members are built before this body runs, so the listener already exists when it is
    // registered.
    WindowModelTest() { window.AddListener(&listener); }
    WindowModel window{SmallLayout()};
    CountingListener listener;
};

// IsVisible reads the control's own flag, while IsShown also needs its parent panel to be shown.
TEST_F(WindowModelTest, AHiddenPanelHidesItsChildrenWithoutTouchingTheirFlags) {
    EXPECT_TRUE(window.IsVisible("Line"));
    EXPECT_FALSE(window.IsShown("Line"));

    window.ShowControl("Box");
    EXPECT_TRUE(window.IsShown("Line"));
    EXPECT_FALSE(window.IsShown("Off"));

    // Line is hidden while Box is shown, then Box is hidden and shown again; Line stays hidden, so
    // showing a panel never resets its children's flags.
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
    // rfind with position 0 is a prefix test: the memo text must begin with the speaker and
    // contain the speech somewhere after.
    window.ShowDialogue("Memo", "宿屋", "「ようこそ」");
    EXPECT_EQ(window.Text("Memo").rfind("宿屋", 0), 0u);
    EXPECT_NE(window.Text("Memo").find("「ようこそ」"), std::string::npos);
}

// Calling an operation on a control of the wrong kind throws invalid_argument, while a name absent
// from the layout throws out_of_range.
TEST_F(WindowModelTest, OperationsOnTheWrongKindOfControlAreRefused) {
    EXPECT_THROW(window.SetCaption("Memo", "x"), std::invalid_argument);
    EXPECT_THROW(window.SetMemoText("Line", "x"), std::invalid_argument);
    EXPECT_THROW(window.SetTimerEnabled("Box", true), std::invalid_argument);
    EXPECT_THROW(window.ShowControl("Nothing"), std::out_of_range);
}

// The second enable finds the timer already running, so it neither changes state nor notifies the
// listener.
TEST_F(WindowModelTest, StartingARunningTimerChangesNothing) {
    window.SetTimerEnabled("Tick", true);
    window.SetTimerEnabled("Tick", true);
    EXPECT_TRUE(window.TimerEnabled("Tick"));
    EXPECT_EQ(listener.timer, 1);  // the real timer is not restarted
    window.SetTimerEnabled("Tick", false);
    EXPECT_FALSE(window.TimerEnabled("Tick"));
    EXPECT_EQ(listener.timer, 2);
}

// Lime is the colour the window holds before any call sets one.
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

// Each call sets a value equal to the current one, so the counters stay at zero; beeps are left
// out because every beep is counted.
TEST_F(WindowModelTest, OnlyRealChangesAreReported) {
    window.HideControl("Box");  // already hidden
    window.SetCaption("Line", "old");
    window.SetLeft("Line", 16);
    window.SetWindowColour(colours::Lime);
    EXPECT_EQ(listener.visibility + listener.text + listener.left + listener.colour, 0);
}

// A second close does nothing more; closing hides every control and disables timers, so Pic is no
// longer shown.
TEST_F(WindowModelTest, AClosedWindowShowsNothingAndStopsItsTimers) {
    window.SetTimerEnabled("Tick", true);
    window.CloseWindow();
    window.CloseWindow();
    EXPECT_TRUE(window.Closed());
    EXPECT_FALSE(window.IsShown("Pic"));
    EXPECT_FALSE(window.TimerEnabled("Tick"));
    EXPECT_EQ(listener.closed, 1);
}

// Construction rejects a duplicate name, and also a parent that is only declared after its child.
TEST(WindowModelLayoutTest, BrokenLayoutsAreRejected) {
    EXPECT_THROW(WindowModel({{.name = "A"}, {.name = "A"}}), std::invalid_argument);
    EXPECT_THROW(WindowModel({{.name = "Child", .parent = "Later"}, {.name = "Later", .kind = K::Panel}}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace mistrada

namespace mistrada {
namespace {

// Marks each text with how it came in, so a test sees which way it went.
struct MarkingLocaliser final : TextLocaliser {
    std::string Caption(std::string_view control, std::string_view text) const override {
        return "caption " + std::string(control) + ": " + std::string(text);
    }
    std::string MemoText(std::string_view memo, std::string_view text) const override {
        return "memo " + std::string(memo) + ": " + std::string(text);
    }
    std::string Dialogue(std::string_view speaker, std::string_view speech) const override {
        return "said by " + std::string(speaker) + ": " + std::string(speech);
    }
};

// The player may change language at any moment: every text the window
// holds is put anew from the game's own words, and back again.
TEST(WindowModelLanguageTest, ChangingLanguageMidGamePutsEveryTextAnewAndBack) {
    WindowModel window{SmallLayout()};
    CountingListener listener;
    window.AddListener(&listener);
    window.ShowDialogue("Memo", "宿屋", "「ようこそ」");
    const std::string japaneseDialogue = window.Text("Memo");
    const MarkingLocaliser marking;

    // With a localiser set, each stored text is rendered again from its source by the matching
    // method: Caption for labels, MemoText for memo text, Dialogue for a shown dialogue.
    window.Localise(&marking);
    EXPECT_EQ(window.Text("Line"), "caption Line: old");
    EXPECT_EQ(window.Text("Memo"), "said by 宿屋: 「ようこそ」");
    // Off's text is empty, and the assertion shows that an empty text is not passed through the
    // localiser.
    EXPECT_EQ(window.Text("Off"), "") << "an empty text stays empty";
    // Texts set while a localiser is active go through it at once.
    window.SetCaption("Line", "new");
    window.SetMemoText("Memo", "plain");
    EXPECT_EQ(window.Text("Line"), "caption Line: new");
    EXPECT_EQ(window.Text("Memo"), "memo Memo: plain");

    // The dialogue is shown again so the memo's source is a dialogue once more; the count is read
    // afterwards, so this call's own notification is left out.
    window.ShowDialogue("Memo", "宿屋", "「ようこそ」");
    const int changes = listener.text;
    // A null localiser restores every source text as it was set: Line goes back to "new" and the
    // memo to the exact dialogue captured before any localising.
    window.Localise(nullptr);
    EXPECT_EQ(window.Text("Line"), "new");
    EXPECT_EQ(window.Text("Memo"), japaneseDialogue);
    EXPECT_EQ(listener.text, changes + 2) << "each changed text is told once";
}

}  // namespace
}  // namespace mistrada
