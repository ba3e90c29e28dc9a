// Playing without a mouse: Tab walks the controls that take a click in the
// layout's order, Space or Enter presses the one that has the keyboard, and
// a key press runs exactly the handler the click runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "qt/FormView.h"
#include "qt/Keyboard.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

// The clock at which a first step north from the field meets the zombie:
// at midnight the first draw of 0..4 after a reseed is 0.
constexpr std::uint32_t kMeetTheZombie = 0;
// A time of day at which the fight that follows ends within a few blows.
constexpr std::uint32_t kQuickFight = 1'000'000;

// From the tavern to the field outside Onion Town, by clicks: the Dragon
// King's quest opens the town gate.
void ToTheField(Game& game) {
    game.PlayToTavern();
    for (const char* name : {"Button3", "Button8", "Button13", "BitBtn1", "Button17", "Button7"}) {
        game.form.Click(name);
    }
}

bool InBattle(const Game& game) { return game.Shown("Panel12") || game.Shown("Panel13"); }

class KeyboardTest : public ::testing::Test {
protected:
    void Show() {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    // The name of the control that has the keyboard; "Form1" for the window.
    std::string Focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus != &view ? focus->objectName().toStdString() : "Form1";
    }

    // A key pressed on the keyboard: it goes where the keyboard is, a
    // second after the one before, at a player's pace (a key mashed faster
    // does not act on a screen that has only just appeared).
    void Press(Qt::Key key) {
        now += 1000;
        QTest::keyClick(view.windowHandle(), key);
    }

    // Tab from the first stop of the scene, noting where the keyboard stops.
    std::vector<std::string> TabWalk(int steps) {
        std::vector<std::string> walk{Focused()};
        for (int i = 1; i < steps; ++i) {
            Press(Qt::Key_Tab);
            walk.push_back(Focused());
        }
        return walk;
    }

    Game game;
    FormView view{game.session};
    std::int64_t now = 0;
    KeyboardTest() {
        view.SetInputClock([this] { return now; });
    }
};

// Over the whole layout: the places' buttons first, each place top to
// bottom; then the command menu, the item and skill menus, the questions'
// answers; the rest last.
TEST(KeyboardOrderTest, FollowsTheLayoutRegionByRegion) {
    Game game;
    const WindowModel& window = game.window;
    const auto outermost = [&](int index) {
        while (window.ParentOf(index) && window.ParentOf(*window.ParentOf(index))) index = *window.ParentOf(index);
        return window.ParentOf(index) ? *window.ParentOf(index) : index;
    };
    const auto group = [&](int index) {
        const std::string_view panel = window.Design(outermost(index)).name;
        if (window.Design(outermost(index)).left == 432) return 0;
        if (panel == "Panel12") return 1;
        if (panel == "Panel26" || panel == "Panel27") return 2;
        if (panel == "Panel8" || panel == "Panel23") return 3;
        return 4;
    };
    const std::vector<int> order = KeyboardOrder(window);
    ASSERT_FALSE(order.empty());
    int stops = 0;
    for (int i = 0; i < window.Count(); ++i) stops += IsKeyboardStop(window, i);
    EXPECT_EQ(static_cast<int>(order.size()), stops);
    for (std::size_t i = 1; i < order.size(); ++i) {
        const int before = order[i - 1], after = order[i];
        EXPECT_LE(group(before), group(after)) << window.Design(before).name << " before " << window.Design(after).name;
        if (outermost(before) == outermost(after)) {
            const ControlLayout& a = window.Design(before);
            const ControlLayout& b = window.Design(after);
            if (a.parent == b.parent) {
                EXPECT_TRUE(a.top < b.top || (a.top == b.top && a.left <= b.left)) << a.name << " before " << b.name;
            }
        }
    }
    // The title's "始めから" and the message panel are stops of the rest.
    EXPECT_EQ(group(*window.Find("Label3")), 4);
    EXPECT_EQ(group(*window.Find("Panel13")), 4);
}

TEST_F(KeyboardTest, TheTitleHasTheKeyboardAndEnterStartsTheGame) {
    Show();
    EXPECT_EQ(Focused(), "Label3");
    Press(Qt::Key_Return);
    EXPECT_TRUE(game.Shown("Panel1"));
    EXPECT_EQ(Focused(), "Panel1");
    Press(Qt::Key_Space);
    Press(Qt::Key_Enter);  // the keypad's Enter
    EXPECT_TRUE(game.Shown("Panel3"));
}

TEST_F(KeyboardTest, TabWalksThePlacesButtonsTopToBottomAndRoundAgain) {
    game.PlayToTavern();
    Show();
    const std::vector<std::string> walk = TabWalk(6);
    EXPECT_EQ(walk, (std::vector<std::string>{"Button1", "Button2", "Button4", "Button5", "Button3", "Button1"}));
}

TEST_F(KeyboardTest, TabWalksTheCommandMenuThenTheMessagePanel) {
    ToTheField(game);
    game.clock.Set(kMeetTheZombie);
    game.form.Click("Button19");
    Show();
    ASSERT_TRUE(game.Shown("Panel12"));
    std::vector<std::string> expected;
    for (const char* entry : {"Label34", "Label41", "Label42", "Label43", "Label44"}) {
        if (game.Shown(entry)) expected.push_back(entry);
    }
    expected.push_back("Panel13");
    EXPECT_EQ(TabWalk(static_cast<int>(expected.size())), expected);
}

TEST_F(KeyboardTest, TheMemosAndTheMessageLinesAreNoStopsOfTheirOwn) {
    game.PlayToTavern();
    game.form.Click("Button1");  // the master talks in Memo1
    Show();
    for (const std::string& stop : TabWalk(8)) {
        EXPECT_NE(stop, "Memo1");
        EXPECT_NE(stop, "Label35");
    }
    const WindowModel& window = game.window;
    for (const char* line : {"Label35", "Label36", "Label37"}) {
        EXPECT_FALSE(IsKeyboardStop(window, *window.Find(line))) << line;
    }
    EXPECT_TRUE(IsKeyboardStop(window, *window.Find("Panel13")));
}

// The whole fight by key presses alone, against the same fight by clicks
// on the controls the keyboard stood on: the two games end alike.
TEST_F(KeyboardTest, ABattleIsFoughtWithEnterAloneAsWithClicks) {
    ToTheField(game);
    Game clicked;
    ToTheField(clicked);
    Show();
    ASSERT_EQ(Focused(), "Button19");  // 北, the field's first button

    game.clock.Set(kMeetTheZombie);
    clicked.clock.Set(kMeetTheZombie);
    std::vector<std::string> pressed{Focused()};
    Press(Qt::Key_Return);
    clicked.form.Click("Button19");
    ASSERT_TRUE(InBattle(game));

    game.clock.Set(kQuickFight);
    clicked.clock.Set(kQuickFight);
    for (int i = 0; i < 40 && InBattle(game); ++i) {
        const std::string on = Focused();
        pressed.push_back(on);
        Press(Qt::Key_Return);
        clicked.form.Click(on);
    }
    EXPECT_FALSE(InBattle(game)) << "still fighting after 40 presses";
    ASSERT_GE(pressed.size(), 3u);
    EXPECT_EQ(pressed[1], "Label34");  // 攻撃 has the keyboard when the menu opens
    EXPECT_EQ(pressed[2], "Panel13");  // then the message panel, to go on
    EXPECT_EQ(game.form.State, clicked.form.State);
    for (int i = 0; i < game.window.Count(); ++i) {
        EXPECT_EQ(game.window.IsVisible(i), clicked.window.IsVisible(i)) << game.window.Design(i).name;
        EXPECT_EQ(game.window.Text(i), clicked.window.Text(i)) << game.window.Design(i).name;
    }
    EXPECT_EQ(game.sound.calls, clicked.sound.calls);
}

TEST_F(KeyboardTest, AHerbIsBoughtWithTheKeyboardAndTheSaleBeeps) {
    int beeps = 0;
    view.SetBeep([&beeps] { ++beeps; });
    game.PlayToTavern();
    game.form.Click("Button3");
    game.form.Click("Button9");  // the shop
    Show();
    const int money = game.form.State.Money;
    while (Focused() != "Label27") {  // 薬草, 20
        Press(Qt::Key_Tab);
        ASSERT_NE(Focused(), "Label21") << "went round the shop without meeting the herb";
    }
    Press(Qt::Key_Space);
    EXPECT_EQ(game.form.State.Money, money - 20);
    EXPECT_EQ(beeps, game.window.Beeps());
    EXPECT_GT(beeps, 0);
}

// Space or Enter with the keyboard on the bare window goes on after a
// message just as a click on the message panel does.
TEST_F(KeyboardTest, SpaceOnTheWindowGoesOnAfterAMessage) {
    ToTheField(game);
    game.clock.Set(kMeetTheZombie);
    game.form.Click("Button19");
    game.form.Click("Label34");  // attack: a message to click through
    Game clicked;
    ToTheField(clicked);
    clicked.clock.Set(kMeetTheZombie);
    clicked.form.Click("Button19");
    clicked.form.Click("Label34");
    Show();
    ASSERT_EQ(Focused(), "Panel13");
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(Focused(), "Form1");

    Press(Qt::Key_Space);
    clicked.form.Click("Panel13");
    EXPECT_EQ(game.form.State, clicked.form.State);
    EXPECT_EQ(game.Shown("Panel12"), clicked.Shown("Panel12"));
}

TEST_F(KeyboardTest, TheMarkFollowsTheKeyboardOnLabelsAndPanels) {
    ToTheField(game);
    game.clock.Set(kMeetTheZombie);
    game.form.Click("Button19");
    Show();
    ASSERT_EQ(Focused(), "Label34");
    QWidget* label = view.WidgetOf("Label34");
    // The mark is the one visible sibling of the focused label that is no
    // control of the layout.
    const auto mark = [&]() -> QWidget* {
        for (QWidget* w : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->objectName().isEmpty() && w->isVisible()) return w;
        }
        return nullptr;
    };
    ASSERT_NE(mark(), nullptr);
    EXPECT_TRUE(mark()->geometry().contains(label->geometry()));
    // Clicks go through it to the label beneath.
    EXPECT_TRUE(mark()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(KeyboardTest, AHeldKeyPressesOnce) {
    Show();
    QTest::keyPress(view.windowHandle(), Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), /*autorep=*/true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    QTest::keyRelease(view.windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(game.Shown("Panel1"));
    EXPECT_EQ(game.form.State.BattleStep, 0) << "the prologue went on by itself";
}

}  // namespace
}  // namespace mistrada
