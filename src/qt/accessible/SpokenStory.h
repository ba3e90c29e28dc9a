#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "window/WindowModel.h"

namespace mistrada {

class FormView;

// The window's title: the game's name and the place the hero is in
// ("ミストラーダ3 — 冒険者の酒場"), the name alone where there is none.
QString WindowTitleFor(const WindowModel& window);

// Tells a screen reader the story as it moves on, with the events Orca
// speaks (Qt has no event that only announces): a new dialogue, a battle
// message or a prologue page takes the keyboard, so its name, which is its
// text, is read; when the words change on the control that has the
// keyboard, its name changes there. Without assistive technology the
// keyboard stays where the player left it. The window's title names the
// place the hero is in.
class SpokenStory : private WindowListener {
public:
    SpokenStory(FormView& view, WindowModel& window);
    ~SpokenStory() override;
    SpokenStory(const SpokenStory&) = delete;
    SpokenStory& operator=(const SpokenStory&) = delete;

    // After each click or tick, once the keyboard has found its place.
    void Tell();

private:
    void TextChanged(int index) override;
    void VisibilityChanged(int index) override;
    // The memo or clickable panel whose words `index` shows, if any.
    std::optional<int> StoryOf(int index) const;
    void NameThePlace();

    FormView& view_;
    WindowModel& window_;
    std::optional<int> news_;        // the memo or panel with new words since the last telling
    QPointer<QWidget> toldFocus_;    // where the keyboard was then
    QString toldTitle_;
};

}  // namespace mistrada
