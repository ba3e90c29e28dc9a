/*
 * Shows a FormView over a Game fixture's session, drives the game through its form to the title,
 * tavern, shop, inn and battle scenes, and reads what Qt's accessibility interfaces report for the
 * view's widgets. The checks cover each listed control's role, name, description and press action,
 * and show that a press has the same effect as a form Click. They also check that the window's
 * name follows the place, that the enemy is the only visible graphic, and that the memo and place
 * title ignore typing. RefreshFocus is called after form changes, before the window title or focus
 * is read.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <vector>

#include "qt/FormView.h"
#include "support/GameFixture.h"
#include "support/WindowSnapshot.h"

namespace mistrada {
namespace {

using testing::Game;
using testing::WindowSnapshot;

// The expected strings are UTF-8 Japanese text, so they are converted explicitly.
QString Q(const char* text) { return QString::fromUtf8(text); }

class AccessibilityTest : public ::testing::Test {
protected:
    // A failure to expose the window is reported, but the test still runs.
    AccessibilityTest() {
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QAccessibleInterface* Accessible(std::string_view control) {
        QWidget* widget = view.WidgetOf(control);
        // Null when the view has no widget of that name, which the callers' ASSERT_NE turns into a
        // failure.
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }

    void StartZombieBattle() {
        game.PlayToTavern();
        game.form.Click("Button3");  // out into Onion Town
        game.form.StartBattle("Panel4", Enemy{"ゾンビ", 4, "Image19"}, 1, "ゾンビが現れた！！");
        view.RefreshFocus();
    }

    // `game` is declared before `view`, so it is constructed first; `view` is built from
    // game.session.
    Game game;
    FormView view{game.session};
};

// What a screen reader is told of the controls a player meets, as the
// closing table of docs/accessibility.md lists them.
struct Seen {
    const char* scene;
    const char* control;
    QAccessible::Role role;
    const char* name;
    const char* description;
    // True when the control's first accessible action is the press.
    bool pressable;
};

// One test instance per row. Only the shop items carry a description: the price alone.
const Seen kSeen[] = {
    {"title", "Label3", QAccessible::Button, "始めから", "", true},
    {"title", "Label1", QAccessible::StaticText, "ミストラーダⅢ", "", false},
    {"tavern", "Button1", QAccessible::Button, "マスターと話す", "", true},
    {"tavern", "Button3", QAccessible::Button, "酒場から出る", "", true},
    {"tavern", "Panel3", QAccessible::Grouping, "冒険者の酒場", "", false},
    {"tavern", "Edit1", QAccessible::EditableText, "冒険者の酒場", "", false},
    {"battle", "Label34", QAccessible::MenuItem, "攻撃", "", true},
    {"battle", "Label44", QAccessible::MenuItem, "逃げる", "", true},
    {"battle", "Panel12", QAccessible::PopupMenu, "", "", false},
    {"battle", "Panel13", QAccessible::Button, "ゾンビが現れた！！", "", true},
    {"battle", "Image19", QAccessible::Graphic, "ゾンビ", "", false},
    {"shop", "Label21", QAccessible::MenuItem, "銀のつるぎ 50", "50 ゴールド", true},
    {"shop", "Label26", QAccessible::MenuItem, "究極のムチ 3000", "3000 ゴールド", true},
    {"shop", "Label29", QAccessible::MenuItem, "店から出る", "", true},
    {"shop", "Panel5", QAccessible::Grouping, "エドソンの雑貨屋", "", false},
};

// Gives gtest a short label, scene and control, instead of a byte dump of the struct.
void PrintTo(const Seen& seen, std::ostream* out) { *out << seen.scene << ' ' << seen.control; }

class ControlsAsSeen : public AccessibilityTest, public ::testing::WithParamInterface<Seen> {};

TEST_P(ControlsAsSeen, HaveTheirRoleNameAndPress) {
    const Seen& seen = GetParam();
    const std::string_view scene = seen.scene;
    // Every scene except the title starts from the tavern. The shop is reached through Button3
    // then Button9, the battle through Button3 then a started battle.
    if (scene != "title") game.PlayToTavern();
    if (scene == "shop") {
        game.form.Click("Button3");
        game.form.Click("Button9");
    }
    if (scene == "battle") {
        game.form.Click("Button3");
        game.form.StartBattle("Panel4", Enemy{"ゾンビ", 4, "Image19"}, 1, "ゾンビが現れた！！");
    }
    QAccessibleInterface* control = Accessible(seen.control);
    ASSERT_NE(control, nullptr);
    // This checks the game's own model; the lines after it check what Qt reports.
    EXPECT_TRUE(game.window.IsShown(seen.control));
    EXPECT_EQ(control->role(), seen.role);
    EXPECT_EQ(control->text(QAccessible::Name), Q(seen.name));
    EXPECT_EQ(control->text(QAccessible::Description), Q(seen.description));
    QAccessibleActionInterface* actions = control->actionInterface();
    // A control that has actions but does not list the press first counts as not pressable.
    const bool pressable = actions && !actions->actionNames().isEmpty() &&
                           actions->actionNames().front() == QAccessibleActionInterface::pressAction();
    EXPECT_EQ(pressable, seen.pressable);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ControlsAsSeen, ::testing::ValuesIn(kSeen),
                         [](const ::testing::TestParamInfo<Seen>& info) {
                             // For example "battle_Label34".
                             return std::string(info.param.scene) + "_" + info.param.control;
                         });

// The press is the click: the same game, one clicked, one pressed, ends
// up the same.
TEST_F(AccessibilityTest, PressingIsClicking) {
    const char* steps[] = {"Label3", "Panel1", "Panel1", "Button3", "Button9", "Label27", "Label29"};
    // A second game with no view gets Click for each step while the fixture's game gets the
    // accessible press. Both start from the same state, so matching windows and money after every
    // step show that the press reached the same handler.
    Game clicked;
    for (const char* step : steps) {
        clicked.form.Click(step);
        QAccessibleInterface* control = Accessible(step);
        ASSERT_NE(control, nullptr) << step;
        ASSERT_NE(control->actionInterface(), nullptr) << step;
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(WindowSnapshot(game.window).ChangesFrom(WindowSnapshot(clicked.window)).empty()) << step;
        EXPECT_EQ(game.form.State.Money, clicked.form.State.Money) << step;
    }
}

TEST_F(AccessibilityTest, TheWindowIsNamedForThePlace) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&view);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), Q("ミストラーダ3"));
    game.PlayToTavern();
    view.RefreshFocus();
    EXPECT_EQ(view.windowTitle(), Q("ミストラーダ3 — 冒険者の酒場"));
    EXPECT_EQ(window->text(QAccessible::Name), Q("ミストラーダ3 — 冒険者の酒場"));
    game.form.Click("Button3");
    game.form.Click("Button10");
    view.RefreshFocus();
    EXPECT_EQ(view.windowTitle(), Q("ミストラーダ3 — おフクの宿屋"));
    game.form.Click("Button12");  // out of the inn
    game.form.StartBattle("Panel4", Enemy{"ゾンビ", 4, "Image19"}, 1, "ゾンビが現れた！！");
    view.RefreshFocus();
    EXPECT_EQ(view.windowTitle(), Q("ミストラーダ3"));
}

// Pictures that only decorate are not in the tree; the enemy is.
TEST_F(AccessibilityTest, OnlyTheEnemyPictureIsTold) {
    StartZombieBattle();
    std::vector<QString> pictures;
    // Depth-first walk from the window with a stack. Graphics marked invisible are not counted, so
    // a picture that is present but hidden does not fail the test.
    std::vector<QAccessibleInterface*> todo{QAccessible::queryAccessibleInterface(&view)};
    while (!todo.empty()) {
        QAccessibleInterface* node = todo.back();
        todo.pop_back();
        if (node->role() == QAccessible::Graphic && !node->state().invisible) pictures.push_back(node->text(QAccessible::Name));
        for (int i = 0; i < node->childCount(); ++i) todo.push_back(node->child(i));
    }
    // Exactly one visible picture, the enemy.
    EXPECT_EQ(pictures, std::vector<QString>{Q("ゾンビ")});
}

// The dialogue memo and a place's title show text; typing into them, as a
// click lets a player do, changes nothing.
TEST_F(AccessibilityTest, TypingIntoTheMemoOrAPlaceTitleChangesNothing) {
    game.PlayToTavern();
    game.form.Click("Button1");  // the master speaks
    auto* memo = qobject_cast<QPlainTextEdit*>(view.WidgetOf("Memo1"));
    auto* title = qobject_cast<QLineEdit*>(view.WidgetOf("Edit1"));
    ASSERT_TRUE(memo && title && memo->isVisible() && title->isVisible());
    // Both widgets' texts are compared after typing into either one, so typing into one cannot
    // alter the other either.
    for (QWidget* widget : {static_cast<QWidget*>(memo), static_cast<QWidget*>(title)}) {
        const QString memoBefore = memo->toPlainText();
        const QString titleBefore = title->text();
        const WindowSnapshot before(game.window);
        // The click comes first, as a player's would; focus is then set explicitly in case the
        // click did not give it.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        widget->setFocus();
        QTest::keyClicks(widget, "x");
        QTest::keyClick(widget, Qt::Key_Backspace);
        // Backspace and Delete would catch any text removed, not just text added.
        QTest::keyClick(widget, Qt::Key_Delete);
        EXPECT_EQ(memo->toPlainText(), memoBefore);
        EXPECT_EQ(title->text(), titleBefore);
        EXPECT_TRUE(WindowSnapshot(game.window).ChangesFrom(before).empty());
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(widget);
        EXPECT_TRUE(text->state().readOnly);
    }
    // No caret is drawn where nothing can be typed.
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(title->isReadOnly());
}

// The memo's name is the whole dialogue, speaker first, so a reader that
// is told of it says it all.
TEST_F(AccessibilityTest, TheMemoIsNamedByItsDialogue) {
    // The name joins the speaker and the line with one space.
    game.window.ShowDialogue("Memo5", "宿屋", "「お泊りですか？」");
    game.window.ShowControl("Memo5");
    EXPECT_EQ(Accessible("Memo5")->text(QAccessible::Name), Q("宿屋 「お泊りですか？」"));
}

// Without assistive technology the keyboard stays where the player left
// it: a dialogue does not take it from the buttons.
TEST(SpokenStory, WithoutAReaderTheKeyboardStays) {
    // Not the fixture: this test needs the window active, not just exposed, so that a focus widget
    // exists.
    Game game;
    FormView view{game.session};
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    game.PlayToTavern();
    view.RefreshFocus();
    QWidget* first = view.focusWidget();
    ASSERT_NE(first, nullptr);
    // Space presses whichever widget RefreshFocus left focused, and that press must open Memo1.
    QTest::keyClick(first, Qt::Key_Space);  // the master speaks
    EXPECT_TRUE(game.Shown("Memo1"));
    EXPECT_EQ(view.focusWidget(), first);
}

}  // namespace
}  // namespace mistrada
