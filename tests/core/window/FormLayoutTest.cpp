/*
 * Loads FormLayout into a WindowModel and checks the design as a whole. Only the title shows at
 * start, index order sets stacking, media players sit above the client area, click handlers follow
 * one naming rule, and children fit inside their parents. One test also builds a TForm1 to show
 * that the handler names in the layout are ones the game implements. Each test gets a fresh model
 * from the fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/Unit1.h"
#include "window/WindowModel.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

class FormLayoutTest : public ::testing::Test {
protected:
    // Fresh model per test, built straight from the static design table.
    WindowModel window{FormLayout()};
};

// Media players and timers are skipped. The remaining top-level visible controls are collected,
// and every panel, at any depth, must start hidden.
TEST_F(FormLayoutTest, TheTitleIsAllThatShowsAtStart) {
    std::set<std::string> shown;
    for (int i = 0; i < window.Count(); ++i) {
        const ControlLayout& design = window.Design(i);
        if (design.kind == ControlKind::MediaPlayer || design.kind == ControlKind::Timer) continue;
        if (!window.ParentOf(i) && window.IsVisible(i)) shown.insert(std::string(design.name));
        if (design.kind == ControlKind::Panel) {
            EXPECT_FALSE(window.IsVisible(i)) << design.name;
        }
    }
    // Exactly these four top-level controls are visible, on a lime window.
    EXPECT_EQ(shown, (std::set<std::string>{"Image1", "Label1", "Label2", "Label3"}));
    EXPECT_EQ(window.WindowColour(), colours::Lime);
}

// Where panels and memos overlap, the later one in this order lies on top.
TEST_F(FormLayoutTest, PanelsAndMemosAreStackedInTheirOrder) {
    const std::vector<std::string_view> order{"Panel1", "Panel2", "Panel3", "Memo1", "Memo5", "Panel8",
                                              "Panel12", "Panel13", "Panel23", "Panel26", "Panel27",
                                              "Panel35", "Panel36"};
    // Checking each neighbouring pair is enough, because a strictly rising index across the pairs
    // orders the whole list.
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_LT(window.IndexOf(order[i - 1]), window.IndexOf(order[i])) << order[i - 1] << " / " << order[i];
    }
    // Everything drawn straight onto the window lies below all of them.
    int lastGraphic = -1;
    for (int i = 0; i < window.Count(); ++i) {
        if (!window.ParentOf(i) && IsGraphic(window.Design(i).kind)) lastGraphic = i;
    }
    EXPECT_LT(lastGraphic, window.IndexOf("Panel1"));
}

// Each cue's player must end at or above y = 0; for example, a top of −40 with a height of 40 ends
// exactly at 0.
TEST_F(FormLayoutTest, MediaPlayersLieWhollyAboveTheClientArea) {
    for (const auto& info : kCues) {
        const ControlLayout& player = window.Design(info.player);
        EXPECT_EQ(player.kind, ControlKind::MediaPlayer);
        EXPECT_LE(player.top + player.height, 0) << info.player;
    }
}

// A handler is named after its control; only the message panel's lines
// share the panel's handler.
TEST_F(FormLayoutTest, ClickHandlersAreNamedAfterTheirControls) {
    // Controls with an empty onClick are skipped. The three message-panel lines must name
    // Panel13Click, and every other control must name its own name plus "Click".
    const std::set<std::string_view> sharing{"Label35", "Label36", "Label37"};
    for (int i = 0; i < window.Count(); ++i) {
        const ControlLayout& design = window.Design(i);
        if (design.onClick.empty()) continue;
        const std::string expected = sharing.contains(design.name) ? "Panel13Click" : std::string(design.name) + "Click";
        EXPECT_EQ(design.onClick, expected) << design.name;
    }
    EXPECT_EQ(kWindowOnClick, "Panel13Click");
}

TEST_F(FormLayoutTest, EveryHandlerTheGameHasIsReachable) {
    // A full TForm1 on its own model, with a manual clock and a silent sound backend, so no real
    // time or audio is involved.
    WindowModel model{FormLayout()};
    ManualClock clock;
    SilentBackend sound;
    MusicCues music(sound);
    TForm1 form(model, music, clock);
    for (std::string_view handler : {"Label3Click", "Panel1Click", "Label40Click", "Panel13Click"}) {
        EXPECT_TRUE(form.Implements(handler)) << handler;
    }
    // The window itself and Label36 both resolve to Panel13Click, while Image1 has no handler and
    // gives an empty name.
    EXPECT_EQ(form.ClickHandlerOf("Form1"), "Panel13Click");
    EXPECT_EQ(form.ClickHandlerOf("Label36"), "Panel13Click");
    EXPECT_EQ(form.ClickHandlerOf("Image1"), "");
}

// Controls on the window, or with width 0, are skipped. For the rest, the right and bottom edges
// in parent coordinates must stay within the parent. For example, Button1 at left 24 plus width
// 121 ends at 145, within Panel3's 161.
TEST_F(FormLayoutTest, EveryControlLiesInsideItsParent) {
    for (int i = 0; i < window.Count(); ++i) {
        const ControlLayout& design = window.Design(i);
        const auto parent = window.ParentOf(i);
        if (!parent || design.width == 0) continue;
        const ControlLayout& box = window.Design(*parent);
        EXPECT_LE(design.left + design.width, box.width) << design.name;
        EXPECT_LE(design.top + design.height, box.height) << design.name;
    }
}

}  // namespace
}  // namespace mistrada
