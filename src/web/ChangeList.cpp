/*
 * Gathers the window model's change notices into a run of comma-separated JSON arrays for the
 * page. Each entry reads the control's state from the window at the moment of the notice. Take
 * hands over the run and empties it, and AddWhole writes the whole window's state for a page that
 * starts afresh.
 */
#include "web/ChangeList.h"

#include <utility>

#include "replay/StateDump.h"
#include "window/Dialogue.h"

namespace mistrada {

// A memo that holds a dialogue message is rebuilt from SplitDialogue's parts, with one newline
// between speaker and speech; every other text is passed on as stored.
std::string ShownTextOf(const WindowModel& window, int control) {
    const std::string& text = window.Text(control);
    if (window.Design(control).kind == ControlKind::Memo) {
        if (const auto parts = SplitDialogue(text)) return parts->speaker + '\n' + parts->speech;
    }
    return text;
}

void ChangeList::Add(std::string_view entry) {
    // Commas go only between entries, so the result of Take is a valid array body without its
    // brackets.
    if (!entries_.empty()) entries_ += ',';
    entries_ += entry;
}

void ChangeList::AddNumber(char kind, int control, int value) {
    // Flags arrive here as int, so visibility and timer entries carry 0 or 1.
    Add("[\"" + std::string(1, kind) + "\"," + std::to_string(control) + ',' + std::to_string(value) + ']');
}

void ChangeList::VisibilityChanged(int control) { AddNumber('v', control, window_.IsVisible(control)); }

void ChangeList::TextChanged(int control) {
    std::string entry = "[\"t\"," + std::to_string(control) + ',';
    AppendJsonString(entry, ShownTextOf(window_, control));
    entry += ']';
    Add(entry);
}

void ChangeList::LeftChanged(int control) { AddNumber('l', control, window_.Left(control)); }

void ChangeList::WindowColourChanged() { Add("[\"c\",\"" + window_.WindowColour().Hex() + "\"]"); }

void ChangeList::TimerChanged(int control) { AddNumber('m', control, window_.TimerEnabled(control)); }

void ChangeList::AddWhole() {
    for (int i = 0; i < window_.Count(); ++i) {
        VisibilityChanged(i);
        // A text is sent when the control has one now or had one in its design, so a control
        // cleared from its design text still gets its empty text.
        if (!window_.Text(i).empty() || !window_.Design(i).text.empty()) TextChanged(i);
        LeftChanged(i);
        if (window_.Design(i).kind == ControlKind::Timer) TimerChanged(i);
    }
    WindowColourChanged();
    // The close notice comes last, after all the control entries.
    if (window_.Closed()) WindowClosed();
}

// std::exchange returns the entries and leaves the list empty in one step.
std::string ChangeList::Take() { return std::exchange(entries_, {}); }

}  // namespace mistrada
