#pragma once

#include <string>
#include <vector>

#include "window/WindowModel.h"

namespace mistrada::testing {

// What the window holds at one moment: every control's visibility, text
// and left edge, the colour and the timers. Lets a test say that a click
// changed nothing but one control.
class WindowSnapshot {
public:
    explicit WindowSnapshot(const WindowModel& window) : colour_(window.WindowColour()) {
        for (int i = 0; i < window.Count(); ++i) {
            controls_.push_back({window.Design(i).name, window.IsVisible(i), window.Text(i), window.Left(i),
                                 window.TimerEnabled(i)});
        }
    }

    // The names of the controls that differ from `before`, in layout
    // order, and "colour" if the window's colour does.
    std::vector<std::string> ChangesFrom(const WindowSnapshot& before) const {
        std::vector<std::string> changed;
        if (colour_ != before.colour_) changed.emplace_back("colour");
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (!(controls_[i] == before.controls_[i])) changed.emplace_back(controls_[i].name);
        }
        return changed;
    }

private:
    struct Control {
        std::string_view name;
        bool visible;
        std::string text;
        int left;
        bool timer;
        bool operator==(const Control&) const = default;
    };
    Colour colour_;
    std::vector<Control> controls_;
};

}  // namespace mistrada::testing
