// A virtual game controller of SDL's own, in process, plays the game
// through the real window: the title, the prologue, the shop and a battle,
// and a pad pulled out and another plugged in mid-game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <sstream>

#include "input/PadSession.h"
#include "qt/ChoiceKeys.h"
#include "qt/FormView.h"
#include "qt/Gamepad.h"
#include "qt/PadPlay.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

// The clock at which a first step north from the field meets the zombie,
// and a time of day at which the fight ends within a few blows.
constexpr std::uint32_t kMeetTheZombie = 0;
constexpr std::uint32_t kQuickFight = 1'000'000;

bool InBattle(const Game& game) { return game.Shown("Panel12") || game.Shown("Panel13"); }

class PadViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.SetInputClock([this] { return now; });
        auto session = PadSession::Start(err);
        ASSERT_NE(session, nullptr) << err.str();
        gamepad.Adopt(std::move(session));
        PlugIn();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    void PlugIn() {
        pad = gamepad.Session()->AttachVirtualPad();
        ASSERT_NE(pad, nullptr);
        gamepad.LookForPads();
        ASSERT_TRUE(gamepad.Polling());
    }

    // A button pressed and let go at a player's pace.
    void Tap(PadButton button) {
        pad->Set(button, true);
        gamepad.Poll();
        now += 300;
        pad->Set(button, false);
        gamepad.Poll();
        now += 700;
    }

    std::string Focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus != &view ? focus->objectName().toStdString() : "Form1";
    }

    // Down on the D-pad until `name` has the keyboard.
    void WalkTo(const std::string& name) {
        for (int i = 0; i < 30 && Focused() != name; ++i) Tap(PadButton::Down);
        ASSERT_EQ(Focused(), name);
    }

    std::int64_t now = 0;
    std::ostringstream err;
    Game game;
    FormView view{game.session};
    int zoomed = 0;
    Gamepad gamepad{[this](PadInput input) { PlayPad(view, input, [this](int step) { zoomed += step; }); }};
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(PadViewTest, TheTitleThePrologueAndTheShop) {
    ASSERT_EQ(Focused(), "Label3");
    Tap(PadButton::South);  // 始めから
    ASSERT_TRUE(game.Shown("Panel1"));
    Tap(PadButton::East);  // B turns the prologue's page
    Tap(PadButton::East);
    ASSERT_TRUE(game.Shown("Panel3")) << "in the tavern";
    EXPECT_EQ(game.form.State.BattleStep, 100);

    WalkTo("Button3");  // 酒場から出る
    Tap(PadButton::South);
    WalkTo("Button9");  // 雑貨屋
    Tap(PadButton::South);
    const int money = game.form.State.Money;
    WalkTo("Label27");  // 薬草, 20
    Tap(PadButton::South);
    EXPECT_EQ(game.form.State.Money, money - 20);
    // Up walks back, as Shift+Tab does.
    const std::string here = Focused();
    Tap(PadButton::Up);
    EXPECT_NE(Focused(), here);
    Tap(PadButton::Down);
    EXPECT_EQ(Focused(), here);
}

// The whole fight by the pad against the same fight by clicks on what the
// pad stood on: the two games end alike.
TEST_F(PadViewTest, ABattleIsFoughtWithThePadAsWithClicks) {
    Game clicked;
    for (Game* g : {&game, &clicked}) {
        g->PlayToTavern();
        for (const char* name : {"Button3", "Button8", "Button13", "BitBtn1", "Button17", "Button7"}) g->form.Click(name);
        g->clock.Set(kMeetTheZombie);
    }
    view.RefreshFocus();
    ASSERT_EQ(Focused(), "Button19");  // 北
    Tap(PadButton::South);
    clicked.form.Click("Button19");
    ASSERT_TRUE(InBattle(game));
    game.clock.Set(kQuickFight);
    clicked.clock.Set(kQuickFight);
    for (int i = 0; i < 40 && InBattle(game); ++i) {
        if (game.Shown("Panel12")) {
            clicked.form.Click(Focused());  // 攻撃 has the keyboard
            Tap(PadButton::South);
        } else {
            clicked.form.Click("Panel13");
            Tap(PadButton::East);  // B goes on after each message
        }
    }
    EXPECT_FALSE(InBattle(game)) << "still fighting after 40 buttons";
    EXPECT_EQ(game.form.State, clicked.form.State);
    for (int i = 0; i < game.window.Count(); ++i) {
        EXPECT_EQ(game.window.IsVisible(i), clicked.window.IsVisible(i)) << game.window.Design(i).name;
    }
}

TEST_F(PadViewTest, APadPulledOutAndAnotherPluggedInMidGamePlaysOn) {
    Tap(PadButton::South);
    ASSERT_TRUE(game.Shown("Panel1"));
    pad->Set(PadButton::East, true);
    gamepad.Poll();  // B is down: the page turns
    pad.reset();     // and the pad is pulled out before B comes up
    gamepad.Poll();
    EXPECT_FALSE(gamepad.Polling());
    EXPECT_EQ(game.form.State.BattleStep, 1) << "one page turned, no more";

    now += 1000;
    PlugIn();
    Tap(PadButton::East);
    EXPECT_TRUE(game.Shown("Panel3")) << "the new pad went on";
}

TEST_F(PadViewTest, ShouldersZoomAndStartOpensTheMenuWhichThePadWorks) {
    Tap(PadButton::RightShoulder);
    Tap(PadButton::RightShoulder);
    Tap(PadButton::LeftShoulder);
    EXPECT_EQ(zoomed, 1);

    bool asked = false;
    view.OnContextMenu([&](QPoint) {
        asked = true;
        auto* menu = new QMenu(&view);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(QStringLiteral("one"));
        menu->popup(view.mapToGlobal(QPoint(10, 10)));
    });
    Tap(PadButton::Start);
    ASSERT_TRUE(asked);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    Tap(PadButton::East);  // B closes it, and goes on nowhere
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
    EXPECT_TRUE(game.Shown("Label3")) << "nothing of the game was pressed";
}

// A held A (or B) from before a new screen does not act on it.
TEST_F(PadViewTest, AnAMashedAcrossTheTitleDoesNotTurnThePrologue) {
    pad->Set(PadButton::South, true);
    gamepad.Poll();
    ASSERT_TRUE(game.Shown("Panel1"));
    now += 50;
    pad->Set(PadButton::South, false);
    gamepad.Poll();
    now += 50;
    Tap(PadButton::South);  // again at once: the prologue is a new screen
    EXPECT_EQ(game.form.State.BattleStep, 0);
    Tap(PadButton::South);  // at a player's pace
    EXPECT_EQ(game.form.State.BattleStep, 1);
}

}  // namespace
}  // namespace mistrada
