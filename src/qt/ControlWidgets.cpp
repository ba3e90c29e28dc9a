#include "qt/ControlWidgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

#include "qt/Widgets.h"
#include "window/Dialogue.h"

namespace mistrada {
namespace {

// A memo shows a dialogue message with the speaker alone on line 1,
// whatever the width of this font's blanks.
QString MemoDisplayText(std::string_view text) {
    if (const auto parts = SplitDialogue(text)) {
        return ToQString(parts->speaker) + QChar('\n') + ToQString(parts->speech);
    }
    return ToQString(text);
}

void ShowInMemo(QPlainTextEdit* memo, std::string_view text) {
    const QString shown = MemoDisplayText(text);
    memo->setPlainText(shown);
    // A screen reader says the whole dialogue, speaker first.
    memo->setAccessibleName(QString(shown).replace(QChar('\n'), QChar(' ')));
}

void ShowInTitle(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setAccessibleName(text);
}

}  // namespace

QWidget* MakeControlWidget(const ControlLayout& design, QWidget* parent, std::function<void()> click, double zoom) {
    switch (design.kind) {
        case ControlKind::Panel: {
            auto* panel = new PanelWidget(design, parent);
            if (!design.onClick.empty()) panel->SetCallback(std::move(click));
            return panel;
        }
        case ControlKind::Label: {
            auto* label = new LabelWidget(design, parent, zoom);
            if (!design.onClick.empty()) label->SetCallback(std::move(click));
            return label;
        }
        case ControlKind::Image:
            return new PictureWidget(design, parent);
        case ControlKind::Button:
        case ControlKind::BitButton: {
            auto* button = new QPushButton(ToQString(design.text), parent);
            button->setAutoDefault(true);  // Enter presses it, as Space does
            QObject::connect(button, &QPushButton::clicked, button, std::move(click));
            return button;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(parent);
            // A place's title: shown, never typed into.
            edit->setReadOnly(true);
            ShowInTitle(edit, ToQString(design.text));
            edit->setCursorPosition(0);
            edit->setFocusPolicy(Qt::ClickFocus);
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            return edit;
        }
        case ControlKind::Memo: {
            auto* memo = new QPlainTextEdit(parent);
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            QPalette palette = memo->palette();
            palette.setColor(QPalette::Base, ToQColor(design.colour.value_or(colours::WindowBackground)));
            palette.setColor(QPalette::Text, ToQColor(design.font.colour));
            memo->setPalette(palette);
            // The story is shown, never typed into: no caret, no typed text.
            memo->setReadOnly(true);
            ShowInMemo(memo, design.text);
            memo->setFocusPolicy(Qt::ClickFocus);  // Tab walks past: nothing waits for typing
            memo->setContextMenuPolicy(Qt::NoContextMenu);  // the right button opens the game's menu
            return memo;
        }
        case ControlKind::Timer:
        case ControlKind::MediaPlayer:
            return nullptr;  // ticks or is heard, never seen
    }
    return nullptr;
}

void ShowControlText(QWidget* widget, std::string_view text) {
    if (auto* label = dynamic_cast<LabelWidget*>(widget)) {
        label->SetCaption(ToQString(text));
    } else if (auto* memo = dynamic_cast<QPlainTextEdit*>(widget)) {
        ShowInMemo(memo, text);
    } else if (auto* edit = dynamic_cast<QLineEdit*>(widget)) {
        ShowInTitle(edit, ToQString(text));
    } else if (auto* button = dynamic_cast<QPushButton*>(widget)) {
        button->setText(ToQString(text));
    }
}

}  // namespace mistrada
