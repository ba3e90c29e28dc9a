// Every English text fits where the window shows it, at the game's font:
// captions in their buttons, labels and edits, message lines in the
// message panel, and every dialogue in its memo's lines.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "qt/FormView.h"
#include "qt/GameFont.h"
#include "support/GameFixture.h"
#include "text/Catalogue.h"
#include "text/TranslatedTexts.h"

namespace mistrada {
namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A push button's frame and the blank the style keeps around its caption.
constexpr int kButtonPadding = 8;
constexpr int kEditPadding = 4;

// The longest name and number a composed message can take.
constexpr std::string_view kLongestName = "大魔王の手下";
constexpr std::string_view kLongestNumber = "9999";

std::string Filled(std::string text) {
    for (const auto& [hole, piece] : {std::pair{std::string("{name}"), ShownText(kLongestName)},
                                      std::pair{std::string("{n}"), std::string(kLongestNumber)}}) {
        for (auto at = text.find(hole); at != std::string::npos; at = text.find(hole, at)) text.replace(at, hole.size(), piece);
    }
    return text;
}

class EnglishFitTest : public ::testing::Test {
protected:
    EnglishFitTest() {
        EXPECT_EQ(UseLanguage(Language::English), "");
        game = std::make_unique<testing::Game>();
        game->window.Localise(&texts);
        view = std::make_unique<FormView>(game->session);
    }
    ~EnglishFitTest() override {
        view.reset();
        game.reset();
        UseLanguage(Language::Japanese);
    }

    // The label's right edge, with the text shown, inside its parent.
    void ExpectLabelFits(std::string_view name, const std::string& text) {
        game->window.SetCaption(name, text);  // already English: shown as it is
        QWidget* label = view->WidgetOf(name);
        ASSERT_NE(label, nullptr);
        const QWidget* parent = label->parentWidget();
        EXPECT_LE(label->geometry().right(), parent->width() - 1)
            << name << " overflows its parent by " << label->geometry().right() - parent->width() + 1
            << " px: " << text;
    }

    TranslatedTexts texts;
    std::unique_ptr<testing::Game> game;
    std::unique_ptr<FormView> view;
};

TEST_F(EnglishFitTest, EveryCaptionOfTheLayoutFitsItsControl) {
    int checked = 0;
    for (int i = 0; i < game->window.Count(); ++i) {
        const ControlLayout& design = game->window.Design(i);
        const std::string& text = game->window.Text(i);
        if (text.empty() || design.kind == ControlKind::Memo) continue;
        QWidget* widget = view->WidgetOf(design.name);
        ASSERT_NE(widget, nullptr) << design.name;
        const QFontMetrics metrics(widget->font());
        const int width = metrics.horizontalAdvance(Q(text));
        if (qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_LE(width, design.width - kButtonPadding) << design.name << ": " << text;
        } else if (qobject_cast<QLineEdit*>(widget)) {
            EXPECT_LE(width, design.width - kEditPadding) << design.name << ": " << text;
        } else if (qobject_cast<QLabel*>(widget)) {
            ExpectLabelFits(design.name, text);
        } else {
            ADD_FAILURE() << design.name << " holds text in a control this test cannot measure";
        }
        ++checked;
    }
    EXPECT_GT(checked, 150);
}

// Captions the game writes as it goes, each in the control it goes to and
// short of the control it would run into.
TEST_F(EnglishFitTest, CaptionsWrittenInPlayFitTheirLabels) {
    const struct {
        std::string_view label;
        std::string_view before;  // the control whose left edge it must not reach
        std::vector<std::string_view> texts;
    } cases[] = {
        {"Label9", "Image2", {"剣士　ジェニファ", "勇者　ジェニファ"}},  // the hero's picture
        {"Label17", "Label18",  // "所持金", the line above the money
         {"銅のつるぎ", "銀のつるぎ", "金のつるぎ", "夢心地の斧", "破壊のつるぎ", "魔神のつるぎ", "究極のムチ"}},
    };
    for (const auto& c : cases) {
        for (std::string_view text : c.texts) {
            ExpectLabelFits(c.label, ShownText(text));
            EXPECT_LE(view->WidgetOf(c.label)->geometry().right(), view->WidgetOf(c.before)->x() - 1)
                << c.label << " runs into " << c.before << ": " << ShownText(text);
        }
    }
}

// The store's prices stand in one column, within two blanks' width (the
// Japanese blanks, made for another face, leave them 21 px ragged here).
TEST_F(EnglishFitTest, TheStoresPricesLineUp) {
    std::vector<int> rightEdges;
    for (const char* goods : {"Label21", "Label22", "Label24", "Label23", "Label25", "Label26", "Label27", "Label28"}) {
        rightEdges.push_back(view->WidgetOf(goods)->geometry().right());
    }
    const auto [least, most] = std::minmax_element(rightEdges.begin(), rightEdges.end());
    EXPECT_LE(*most - *least, 6);
}

// Everything in the catalogue but the speeches could be a message line:
// measured in the longest line's place, with the longest name and number.
TEST_F(EnglishFitTest, EveryMessageFitsALineOfTheMessagePanel) {
    int checked = 0;
    for (const CatalogueKey& key : CatalogueKeys()) {
        if (!key.context.empty() || key.japanese.starts_with("「")) continue;
        ExpectLabelFits("Label35", Filled(Translate(key.japanese)));
        ++checked;
    }
    for (std::string_view shout : {"「ムロマチバクファー！！！」", "「イソノワカメデューム！！！」", "「ヌボラサンダー！！！」"}) {
        ExpectLabelFits("Label36", ShownText(shout));
    }
    EXPECT_GT(checked, 100);
}

// Each speech in the memo as the memo lays it out: the speaker's line and
// the lines of the speech each stay one line (the memo never wraps them
// again), and there are no more lines than the memo shows.
TEST_F(EnglishFitTest, EveryDialogueStaysWithinTheMemo) {
    game->window.ShowControl("Memo1");
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    auto* memo = qobject_cast<QPlainTextEdit*>(view->WidgetOf("Memo1"));
    ASSERT_NE(memo, nullptr);
    const QFontMetrics metrics(memo->font());
    const int margin = qCeil(memo->document()->documentMargin());
    const int linesShown = (memo->viewport()->height() - 2 * margin) / metrics.lineSpacing();
    ASSERT_GE(linesShown, 4);
    int checked = 0;
    for (const CatalogueKey& key : CatalogueKeys()) {
        if (!key.japanese.starts_with("「")) continue;
        game->window.ShowDialogue("Memo1", "究極の魔法使い", key.japanese);
        // Shown as laid out, line for line.
        EXPECT_EQ(memo->toPlainText().toStdString(), game->window.Text("Memo1"));
        QTextDocument* document = memo->document();
        int lines = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            document->documentLayout()->blockBoundingRect(block);  // lays the block out
            EXPECT_EQ(block.layout()->lineCount(), 1) << "wrapped again by the memo: " << block.text().toStdString();
            lines += block.layout()->lineCount();
        }
        EXPECT_LE(lines, linesShown) << game->window.Text("Memo1");
        ++checked;
    }
    EXPECT_GT(checked, 60);
}

}  // namespace
}  // namespace mistrada
