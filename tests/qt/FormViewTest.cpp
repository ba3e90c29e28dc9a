/*
 * Tests FormView, the Qt window that shows a WindowModel held by the Game fixture. The fixture
 * shows the window and waits until it is exposed; each test then drives the game either through
 * real QTest clicks on widgets looked up by control name or through the model directly
 * (ShowControl, SetCaption, SetWindowColour, SetTimerEnabled). ExpectWidgetsMirrorTheModel then
 * compares every widget with its control. Other tests cover the window's fixed shape, stacking,
 * dialogue layout, fonts, timers, and which widgets a colour change repaints, and a separate suite
 * checks that each picture control has a drawing among the resources.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "qt/FormView.h"
#include "qt/Pictures.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

class FormViewTest : public ::testing::Test {
protected:
    // Waiting for exposure makes isVisible, childAt, grab and mouse clicks act on a mapped window.
    FormViewTest() {
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QWidget* Widget(std::string_view name) { return view.WidgetOf(name); }

    // A null point means the widget's centre, so passing QPoint(0, 0) explicitly also clicks the
    // centre.
    void Click(std::string_view name, QPoint at = {}) {
        QWidget* widget = Widget(name);
        ASSERT_NE(widget, nullptr) << name;
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    // Every widget shows what the model holds.
    void ExpectWidgetsMirrorTheModel() {
        for (int i = 0; i < game.window.Count(); ++i) {
            const ControlLayout& design = game.window.Design(i);
            QWidget* widget = view.WidgetOf(design.name);
            // Controls the view has no widget for are skipped.
            if (!widget) continue;
            // isHidden is the widget's own flag and matches the model's IsVisible; isVisible also
            // needs every parent shown and matches IsShown.
            EXPECT_EQ(widget->isHidden(), !game.window.IsVisible(i)) << design.name;
            EXPECT_EQ(widget->isVisible(), game.window.IsShown(i)) << design.name;
            // Only the left edge is compared, since labels grow with their text.
            EXPECT_EQ(widget->x(), game.window.Left(i)) << design.name;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                EXPECT_EQ(label->text(), ToQString(game.window.Text(i))) << design.name;
            }
        }
        EXPECT_EQ(view.WindowColourShown().name(), ToQString(game.window.WindowColour().Hex()));
    }

    Game game;
    FormView view{game.session};
};

TEST_F(FormViewTest, TheWindowHasItsFixedShape) {
    EXPECT_EQ(view.windowTitle(), QString::fromUtf8("ミストラーダ3"));
    EXPECT_EQ(view.size(), QSize(593, 386));
    // Equal minimum and maximum sizes keep the window at one size.
    EXPECT_EQ(view.minimumSize(), view.maximumSize());
    EXPECT_FALSE(view.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(view.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(view.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(view.pos(), QPoint(276, 170));
    EXPECT_EQ(view.WindowColourShown(), QColor(0, 255, 0));
    ExpectWidgetsMirrorTheModel();
}

TEST_F(FormViewTest, ClickingThroughTheTitleAndPrologueReachesTheTavern) {
    Click("Label3");
    EXPECT_TRUE(game.Shown("Panel1"));
    ExpectWidgetsMirrorTheModel();

    // On the panel, away from its lines of text.
    Click("Panel1", QPoint(400, 88));
    // The first click on the prologue's panel only advances BattleStep to 1; the second reaches
    // the tavern.
    EXPECT_EQ(game.form.State.BattleStep, 1);
    ExpectWidgetsMirrorTheModel();

    Click("Panel1", QPoint(400, 88));
    EXPECT_TRUE(game.Shown("Panel3"));
    EXPECT_TRUE(Widget("Panel2")->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(Widget("Label19"))->text(), "40");
    EXPECT_EQ(qobject_cast<QLabel*>(Widget("Label15"))->text(), "1");
    ExpectWidgetsMirrorTheModel();
}

TEST_F(FormViewTest, ClicksOnPicturesAndHandlerlessTextDoNothing) {
    Click("Label3");
    // The whole state is snapshotted, so any change from the three clicks fails the comparison
    // below.
    const GameState before = game.form.State;
    Click("Label4");  // the prologue's text takes no click, nor passes it to its panel
    Click("Image1");
    Click("Label1");
    EXPECT_EQ(game.form.State, before);
    EXPECT_EQ(game.form.State.BattleStep, 0);
}

TEST_F(FormViewTest, TheBareWindowTakesClicksWithoutEffectBeforePlay) {
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(game.form.State.BattleStep, 0);
    EXPECT_TRUE(game.Playing(Cue::TitleMusic));
}

TEST_F(FormViewTest, LabelsKeepTheirLeftEdgeAndGrowWithTheirText) {
    game.PlayToTavern();
    QWidget* maxHp = Widget("Label13");
    const int width = maxHp->width();
    game.window.SetCaption("Label13", "12345");
    // Growing to fit a longer caption keeps the label's left edge at 64.
    EXPECT_EQ(maxHp->x(), 64);
    EXPECT_GT(maxHp->width(), width);
    game.window.SetCaption("Label13", "");
    EXPECT_EQ(qobject_cast<QLabel*>(maxHp)->text(), "");
    ExpectWidgetsMirrorTheModel();
}

TEST_F(FormViewTest, TheMessagePanelCoversTheMemos) {
    game.window.ShowControl("Memo1");
    game.window.ShowControl("Memo5");
    game.window.ShowControl("Panel13");
    // childAt returns the topmost widget at the point, which may be one of the panel's children,
    // so either is accepted.
    QWidget* top = view.childAt(300, 340);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == Widget("Panel13") || top->parentWidget() == Widget("Panel13"));
    // And the menus lie over the portraits.
    game.window.ShowControl("Image3");
    game.window.ShowControl("Panel12");
    QWidget* menu = view.childAt(40, 300);
    EXPECT_TRUE(menu == Widget("Panel12") || menu->parentWidget() == Widget("Panel12"));
}

TEST_F(FormViewTest, ADialogueShowsTheSpeakerAloneOnTheFirstLine) {
    // Speakers of two, seven and three characters, one in Latin letters, each must stay alone on
    // the first line.
    const char* speakers[] = {"宿屋", "究極の魔法使い", "Bob"};
    for (const char* speaker : speakers) {
        game.window.ShowDialogue("Memo5", speaker, "「長い話になるが、よく聞いてくれ。この世界はかつて光に満ちていた。」");
        game.window.ShowControl("Memo5");
        auto* memo = qobject_cast<QPlainTextEdit*>(Widget("Memo5"));
        ASSERT_NE(memo, nullptr);
        const QTextBlock first = memo->document()->firstBlock();
        EXPECT_EQ(first.text(), QString::fromUtf8(speaker));
        EXPECT_EQ(first.layout()->lineCount(), 1);
        EXPECT_TRUE(first.next().text().startsWith(QString::fromUtf8("「")));
    }
    auto* memo = qobject_cast<QPlainTextEdit*>(Widget("Memo5"));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(FormViewTest, JapaneseTextHasAFontThatCanDrawIt) {
    auto* title = qobject_cast<QLabel*>(Widget("Label1"));
    const QFontMetrics metrics(title->font());
    // Each character is checked one at a time, so the failure names the code point the font lacks.
    for (QChar c : QString::fromUtf8("ミストラーダⅢ始めから剣士")) EXPECT_TRUE(metrics.inFontUcs4(c.unicode())) << int(c.unicode());
    EXPECT_EQ(QFontInfo(title->font()).pixelSize(), 35);
    EXPECT_TRUE(QFontInfo(title->font()).bold());
}

TEST_F(FormViewTest, PicturesHaveTheirPlaceAndSize) {
    for (int i = 0; i < game.window.Count(); ++i) {
        const ControlLayout& design = game.window.Design(i);
        if (design.kind != ControlKind::Image) continue;
        EXPECT_EQ(Widget(design.name)->geometry(), QRect(design.left, design.top, design.width, design.height)) << design.name;
    }
}

TEST_F(FormViewTest, TheColourCycleRunsOnARealTimer) {
    game.PlayToTavern();
    game.window.SetTimerEnabled("Timer1", true);
    QTimer* timer = nullptr;
    for (QTimer* t : view.findChildren<QTimer*>()) {
        // The colour timer is found by its 150 ms interval.
        if (t->interval() == 150) timer = t;
    }
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // Over 400 ms a 150 ms timer ticks at least twice, while one tick is enough to pass.
    QTest::qWait(400);
    EXPECT_GE(game.form.State.ColorPhase, 1);
    ExpectWidgetsMirrorTheModel();
    game.window.SetTimerEnabled("Timer1", false);
    EXPECT_FALSE(timer->isActive());
}

// Each paint: which widget, and the region it painted.
class PaintWatch : public QObject {
public:
    // Filtering the whole application sees paints of every widget; the destructor removes the
    // filter so later tests are not watched.
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    std::vector<std::pair<const QObject*, QRegion>> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) paints.emplace_back(watched, static_cast<QPaintEvent*>(event)->region());
        // Returning false lets every paint go through unchanged.
        return false;
    }
};

// The kingdom's colours change seven times a second: the panels over the
// window's colour are not drawn again each time, only what shows it.
TEST_F(FormViewTest, ANewWindowColourRepaintsOnlyWhereItShows) {
    game.PlayToTavern();
    // Pending paints from reaching the tavern are flushed here so they are not counted as caused
    // by the colour change.
    QApplication::processEvents();
    QWidget* status = Widget("Panel2");
    ASSERT_TRUE(status && status->isVisible());
    const QRect statusOnWindow(status->mapTo(&view, QPoint(0, 0)), status->size());
    std::vector<const QWidget*> underStatus = {status};
    for (const QWidget* child : status->findChildren<QWidget*>()) underStatus.push_back(child);

    // The widget named "stage" is the one that paints the window's ground.
    const QWidget* stage = view.findChild<QWidget*>(QStringLiteral("stage"));
    ASSERT_TRUE(stage);

    PaintWatch watch;
    game.window.SetWindowColour(colours::Red);
    QTRY_VERIFY(!watch.paints.empty());
    QTest::qWait(50);  // and nothing more comes of it

    QRegion ground;
    for (const auto& [widget, region] : watch.paints) {
        EXPECT_EQ(std::count(underStatus.begin(), underStatus.end(), widget), 0)
            << qPrintable(widget->objectName()) << " was painted again";
        if (widget == stage) ground += region;
    }
    // Regions painted on the stage are in its own coordinates, so the status panel's rectangle is
    // shifted by the stage's position before comparing.
    EXPECT_FALSE(ground.intersects(statusOnWindow.translated(-stage->pos())));
    // The bare corners, far from the status panel, are all painted anew.
    EXPECT_TRUE(ground.contains(QPoint(stage->width() - 1, stage->height() - 1)));
    EXPECT_TRUE(ground.contains(QPoint(0, stage->height() - 1)));
    ExpectWidgetsMirrorTheModel();
}

// The window's colour is painted on the bare ground and fills the labels
// with no colour of their own, one hidden while the colour changed
// included; a label with a colour of its own keeps it.
TEST_F(FormViewTest, TheWindowsColourFillsTheGroundAndTheLabelsThatFollowIt) {
    // The colour is set before Label75 is shown, so the label must pick it up on showing.
    game.window.SetWindowColour(colours::Red);
    game.window.SetCaption("Label75", "STAFF");
    game.window.ShowControl("Label75");  // the credits' line, hidden until now
    game.window.ShowControl("Label40");  // black, whatever the window's colour
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const QImage shown = view.grab().toImage();
    const QColor red = ToQColor(colours::Red);
    EXPECT_EQ(shown.pixelColor(2, view.height() - 3), red) << "the bare ground";
    const QWidget* credit = Widget("Label75");
    // The credit label's bottom-left pixel must be the window's red.
    EXPECT_EQ(shown.pixelColor(credit->mapTo(&view, QPoint(0, credit->height() - 1))), red) << "a label shown late";
    const QWidget* gameOver = Widget("Label40");
    EXPECT_EQ(shown.pixelColor(gameOver->mapTo(&view, QPoint(gameOver->width() - 1, gameOver->height() - 1))),
              ToQColor(colours::Black));

    game.window.SetWindowColour(colours::Blue);
    // QTRY_COMPARE retries because the repaint may not have happened yet when the colour is set.
    QTRY_COMPARE(view.grab().toImage().pixelColor(2, view.height() - 3), ToQColor(colours::Blue));
    // The late-shown label follows later colour changes through its palette's Window role.
    EXPECT_EQ(credit->palette().color(QPalette::Window), ToQColor(colours::Blue));
}

TEST_F(FormViewTest, TheGameOverLabelClosesTheWindow) {
    game.window.ShowControl("Label40");
    Click("Label40");
    EXPECT_TRUE(game.window.Closed());
    EXPECT_FALSE(view.isVisible());
}

TEST_F(FormViewTest, TheCloseButtonClosesTheModelToo) {
    view.close();
    EXPECT_TRUE(game.window.Closed());
    // Closing the view also stops the title music.
    EXPECT_FALSE(game.Playing(Cue::TitleMusic));
}

TEST_F(FormViewTest, ButtonsAndEditsCarryTheirTexts) {
    game.PlayToTavern();
    EXPECT_EQ(qobject_cast<QPushButton*>(Widget("Button3"))->text(), QString::fromUtf8("酒場から出る"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(Widget("Edit1"))->text(), QString::fromUtf8("冒険者の酒場"));
    EXPECT_EQ(Widget("Button3")->geometry(), QRect(24, 216, 121, 25));
}

}  // namespace
}  // namespace mistrada

namespace mistrada {
namespace {

TEST(PicturesTest, EveryPictureOfTheLayoutHasItsDrawing) {
    // The model is built straight from FormLayout, with no view or game.
    WindowModel window(FormLayout());
    for (int i = 0; i < window.Count(); ++i) {
        const ControlLayout& design = window.Design(i);
        if (design.kind != ControlKind::Image) continue;
        EXPECT_TRUE(QFile::exists(PictureResource(design.name))) << design.name;
    }
    EXPECT_TRUE(QFile::exists(":/pictures/icon.svg"));
    // Image43 and Image10 share one drawing.
    EXPECT_EQ(PictureResource("Image43"), PictureResource("Image10"));
}

}  // namespace
}  // namespace mistrada
