#pragma once

#include <string>

#include "window/WindowModel.h"

namespace mistrada {

// What the window model announced since it was last asked, as the JSON
// array the page applies: ["v",i,0|1] visibility, ["t",i,"text"] a text as
// shown, ["l",i,left], ["c","#rrggbb"] the window colour, ["m",i,0|1] a
// timer, ["b"] a beep, ["x"] the window closed. In order, each once.
class ChangeList final : public WindowListener {
public:
    explicit ChangeList(const WindowModel& window) : window_(window) {}

    void VisibilityChanged(int control) override;
    void TextChanged(int control) override;
    void LeftChanged(int control) override;
    void WindowColourChanged() override;
    void TimerChanged(int control) override;
    void Beeped() override { Add("[\"b\"]"); }
    void WindowClosed() override { Add("[\"x\"]"); }

    // Every control as it stands, for a page that starts afresh.
    void AddWhole();
    // The entries since the last call, without the brackets around them.
    std::string Take();

private:
    void Add(std::string_view entry);
    void AddNumber(char kind, int control, int value);

    const WindowModel& window_;
    std::string entries_;
};

// A memo's or label's text as the page shows it: a dialogue message with
// the speaker alone on line 1, whatever the width of the font's blanks.
std::string ShownTextOf(const WindowModel& window, int control);

}  // namespace mistrada
