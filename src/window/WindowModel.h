#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "window/Colour.h"
#include "window/ControlLayout.h"

namespace mistrada {

// Told about every change of the model, so a real window can mirror it.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void VisibilityChanged(int /*control*/) {}
    virtual void TextChanged(int /*control*/) {}
    virtual void LeftChanged(int /*control*/) {}
    virtual void WindowColourChanged() {}
    virtual void TimerChanged(int /*control*/) {}
    virtual void Beeped() {}
    virtual void WindowClosed() {}
};

// Puts the game's texts into the player's language on their way into the
// window. Without one, the window holds the game's own Japanese texts.
class TextLocaliser {
public:
    virtual ~TextLocaliser() = default;
    virtual std::string Caption(std::string_view control, std::string_view text) const = 0;
    virtual std::string MemoText(std::string_view memo, std::string_view text) const = 0;
    virtual std::string Dialogue(std::string_view speaker, std::string_view speech) const = 0;
};

// The window as the game logic sees it: every named control with its
// visibility, text and left edge, the window colour and the timers. The
// game changes it only through the window operations below.
class WindowModel {
public:
    explicit WindowModel(std::vector<ControlLayout> layout);

    // Shows every text through `localiser` (which must outlive the model)
    // from now on, beginning with every text the window holds, put anew
    // from the game's own words; none: the game's own Japanese. The player
    // may change language at any time.
    void Localise(const TextLocaliser* localiser);

    // --- window operations ---
    void ShowControl(std::string_view name);
    void HideControl(std::string_view name);
    void SetCaption(std::string_view label, std::string_view text);
    void SetMemoText(std::string_view memo, std::string_view text);
    void ShowDialogue(std::string_view memo, std::string_view speaker, std::string_view speech);
    void SetWindowColour(Colour colour);
    void SetLeft(std::string_view name, int left);
    void SetTimerEnabled(std::string_view timer, bool enabled);
    void SystemBeep();
    void CloseWindow();

    // --- what the window holds ---
    std::optional<int> Find(std::string_view name) const;
    int IndexOf(std::string_view name) const;  // throws std::out_of_range for an unknown name
    int Count() const { return static_cast<int>(controls_.size()); }
    const ControlLayout& Design(int index) const { return controls_[index].design; }
    const ControlLayout& Design(std::string_view name) const { return Design(IndexOf(name)); }
    std::optional<int> ParentOf(int index) const;

    bool IsVisible(int index) const { return controls_[index].visible; }
    bool IsVisible(std::string_view name) const { return IsVisible(IndexOf(name)); }
    // Visible, with every parent visible, in an open window.
    bool IsShown(int index) const;
    bool IsShown(std::string_view name) const { return IsShown(IndexOf(name)); }
    // Shown, and not laid out wholly above the window's client area, where
    // the music players sit: a player can see it.
    bool SeenOnScreen(int index) const;
    const std::string& Text(int index) const { return controls_[index].text; }
    const std::string& Text(std::string_view name) const { return Text(IndexOf(name)); }
    int Left(int index) const { return controls_[index].left; }
    int Left(std::string_view name) const { return Left(IndexOf(name)); }
    bool TimerEnabled(int index) const { return controls_[index].timerEnabled; }
    bool TimerEnabled(std::string_view name) const { return TimerEnabled(IndexOf(name)); }

    Colour WindowColour() const { return colour_; }
    int Beeps() const { return beeps_; }
    bool Closed() const { return closed_; }

    void AddListener(WindowListener* listener) { listeners_.push_back(listener); }
    void RemoveListener(WindowListener* listener);

private:
    // A text as the game wrote it, before any localiser: how it came in,
    // so it can be shown again in another language.
    struct Written {
        enum class As { Caption, Memo, Dialogue } as = As::Caption;
        std::string speaker;  // a dialogue's
        std::string text;
    };
    struct Control {
        ControlLayout design;
        std::optional<int> parent;
        bool visible;
        std::string text;
        int left;
        bool timerEnabled = false;
        Written written;
    };

    int IndexOfKind(std::string_view name, ControlKind kind, ControlKind alternative) const;
    void SetVisible(std::string_view name, bool visible);
    void SetText(int index, std::string_view text);
    void Write(int index, Written written);
    std::string Shown(const Control& control) const;
    template <typename F> void Notify(F&& f) {
        for (auto* listener : std::vector<WindowListener*>(listeners_)) f(*listener);
    }

    std::vector<Control> controls_;
    std::unordered_map<std::string_view, int> byName_;
    Colour colour_ = colours::Lime;
    int beeps_ = 0;
    bool closed_ = false;
    std::vector<WindowListener*> listeners_;
    const TextLocaliser* localiser_ = nullptr;
};

}  // namespace mistrada
