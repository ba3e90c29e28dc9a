#include "qt/accessible/SpokenStory.h"

#include <QAccessible>
#include <QPlainTextEdit>

#include "game/Landmarks.h"
#include "qt/FormView.h"
#include "qt/Widgets.h"
#include "text/TranslatedTexts.h"
#include "window/layout/FormLayout.h"

namespace mistrada {

SpokenStory::SpokenStory(FormView& view, WindowModel& window) : view_(view), window_(window) {
    window_.AddListener(this);
}

SpokenStory::~SpokenStory() { window_.RemoveListener(this); }

std::optional<int> SpokenStory::StoryOf(int index) const {
    const ControlLayout& design = window_.Design(index);
    if (design.kind == ControlKind::Memo) return index;
    if (design.kind == ControlKind::Panel && !design.onClick.empty()) return index;
    // A line of the prologue or of the battle's message: a label on a
    // panel that is pressed as a whole.
    const auto parent = window_.ParentOf(index);
    if (design.kind == ControlKind::Label && parent && window_.Design(*parent).kind == ControlKind::Panel &&
        !window_.Design(*parent).onClick.empty()) {
        return parent;
    }
    return std::nullopt;
}

void SpokenStory::TextChanged(int index) {
    if (const auto story = StoryOf(index); story && !window_.Text(index).empty()) news_ = story;
}

void SpokenStory::VisibilityChanged(int index) {
    if (window_.IsVisible(index) && window_.Design(index).kind != ControlKind::Label) {
        if (const auto story = StoryOf(index)) news_ = story;
    }
}

void SpokenStory::Tell() {
    NameThePlace();
    QWidget* focus = view_.focusWidget();
    if (news_) {
        // Shown, so built: asking for its widget builds nothing.
        QWidget* words = window_.IsShown(*news_) ? view_.WidgetOf(window_.Design(*news_).name) : nullptr;
        const bool seen = words && words->isVisibleTo(&view_);
        if (seen && focus != words && QAccessible::isActive()) {
            // The reader says what takes the keyboard: here, the new words.
            words->setFocus(Qt::OtherFocusReason);
            focus = words;
        } else if (seen && focus == words && toldFocus_ == words && !qobject_cast<QPlainTextEdit*>(words)) {
            // New words where the keyboard already is (a memo says so
            // itself as its name is set).
            QAccessibleEvent event(words, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    news_.reset();
    toldFocus_ = focus;
}

void SpokenStory::NameThePlace() {
    // Only when the place changes: a title set anew says nothing new.
    const QString title = WindowTitleFor(window_);
    if (title == toldTitle_) return;
    toldTitle_ = title;
    view_.setWindowTitle(title);
    // Qt does not tell assistive technology of a new title itself.
    QAccessibleEvent event(&view_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString WindowTitleFor(const WindowModel& window) {
    QString title = ToQString(ShownText(kWindowCaption));
    const auto place = landmarks::ShownPlace(window);
    const auto name = place ? landmarks::PlaceTitleOf(window, *place) : std::nullopt;
    if (!name) return title;
    // The inn's title is set off by a full-width blank.
    const QString said = ToQString(window.Text(*name)).replace(QChar(0x3000), QChar(' ')).trimmed();
    return said.isEmpty() ? title : title + QStringLiteral(" — ") + said;
}

}  // namespace mistrada
