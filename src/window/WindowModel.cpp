/*
 * Holds the live state of every control built from a design table, found by name through an index
 * map. Each setter compares with what is held and notifies listeners only on a real change, except
 * beeps, which always notify. Texts are kept as the game wrote them and rendered through the
 * localiser, so Localise can render them all again. CloseWindow stops every timer and makes
 * IsShown false for all controls.
 */
#include "window/WindowModel.h"

#include <algorithm>
#include <stdexcept>

#include "window/Dialogue.h"

namespace mistrada {

// Parents must come before their children in the layout, since Find only sees controls already
// added; a later parent or a repeated name throws. The map's keys view the same characters as each
// design's name, so those must outlive the model.
WindowModel::WindowModel(std::vector<ControlLayout> layout) {
    controls_.reserve(layout.size());
    for (const ControlLayout& design : layout) {
        // Design texts count as written by the game, as memo text for memos and captions
        // otherwise, so Localise renders them too.
        const Written written{design.kind == ControlKind::Memo ? Written::As::Memo : Written::As::Caption, {},
                              std::string(design.text)};
        // The shown text starts as the design text, unlocalised, and timers start disabled.
        Control c{design, std::nullopt, design.visible, std::string(design.text), design.left, false, written};
        if (!design.parent.empty()) {
            const auto parent = Find(design.parent);
            if (!parent) throw std::invalid_argument("layout: " + std::string(design.name) +
                                                     " comes before its parent " + std::string(design.parent));
            c.parent = *parent;
        }
        if (!byName_.emplace(design.name, static_cast<int>(controls_.size())).second) {
            throw std::invalid_argument("layout: two controls named " + std::string(design.name));
        }
        controls_.push_back(std::move(c));
    }
}

std::optional<int> WindowModel::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    if (it == byName_.end()) return std::nullopt;
    return it->second;
}

int WindowModel::IndexOf(std::string_view name) const {
    const auto index = Find(name);
    if (!index) throw std::out_of_range("no control named " + std::string(name));
    return *index;
}

// Takes either kind; every caller here passes one kind twice, so exactly that kind is accepted.
int WindowModel::IndexOfKind(std::string_view name, ControlKind kind, ControlKind alternative) const {
    const int index = IndexOf(name);
    const ControlKind actual = controls_[index].design.kind;
    if (actual != kind && actual != alternative) {
        throw std::invalid_argument(std::string(name) + " is not the kind of control this operation takes");
    }
    return index;
}

std::optional<int> WindowModel::ParentOf(int index) const { return controls_[index].parent; }

bool WindowModel::IsShown(int index) const {
    if (closed_) return false;
    // Walks up the parent chain: one hidden ancestor hides the control.
    for (std::optional<int> i = index; i; i = controls_[*i].parent) {
        if (!controls_[*i].visible) return false;
    }
    return true;
}

bool WindowModel::SeenOnScreen(int index) const {
    int top = 0;
    // Sums tops up the chain to get the top in window coordinates; a media player at top -40 with
    // height 30 ends at -10, so it is not seen. Controls of height 0, such as timers, skip this
    // test.
    for (std::optional<int> i = index; i; i = controls_[*i].parent) top += controls_[*i].design.top;
    const int height = controls_[index].design.height;
    if (height > 0 && top + height <= 0) return false;
    return IsShown(index);
}

void WindowModel::SetVisible(std::string_view name, bool visible) {
    const int index = IndexOf(name);
    if (controls_[index].visible == visible) return;
    controls_[index].visible = visible;
    Notify([&](WindowListener& l) { l.VisibilityChanged(index); });
}

void WindowModel::ShowControl(std::string_view name) { SetVisible(name, true); }
void WindowModel::HideControl(std::string_view name) { SetVisible(name, false); }

void WindowModel::SetText(int index, std::string_view text) {
    // Unchanged text sends no notification, so rendering an equal text again stays silent.
    if (controls_[index].text == text) return;
    controls_[index].text = text;
    Notify([&](WindowListener& l) { l.TextChanged(index); });
}

std::string WindowModel::Shown(const Control& control) const {
    const Written& w = control.written;
    switch (w.as) {
        case Written::As::Caption:
            return localiser_ ? localiser_->Caption(control.design.name, w.text) : w.text;
        case Written::As::Memo:
            return localiser_ ? localiser_->MemoText(control.design.name, w.text) : w.text;
        case Written::As::Dialogue:
            return localiser_ ? localiser_->Dialogue(w.speaker, w.text) : LayOutDialogue(w.speaker, w.text);
    }
    return w.text;
}

void WindowModel::Write(int index, Written written) {
    // Keeps the game's words so a later Localise can render them again, even when the rendered
    // text does not change.
    controls_[index].written = std::move(written);
    SetText(index, Shown(controls_[index]));
}

void WindowModel::Localise(const TextLocaliser* localiser) {
    localiser_ = localiser;
    for (int i = 0; i < Count(); ++i) {
        // Controls with no written text keep whatever they show.
        if (!controls_[i].written.text.empty()) SetText(i, Shown(controls_[i]));
    }
}

void WindowModel::SetCaption(std::string_view label, std::string_view text) {
    Write(IndexOfKind(label, ControlKind::Label, ControlKind::Label), {Written::As::Caption, {}, std::string(text)});
}

void WindowModel::SetMemoText(std::string_view memo, std::string_view text) {
    Write(IndexOfKind(memo, ControlKind::Memo, ControlKind::Memo), {Written::As::Memo, {}, std::string(text)});
}

void WindowModel::ShowDialogue(std::string_view memo, std::string_view speaker, std::string_view speech) {
    Write(IndexOfKind(memo, ControlKind::Memo, ControlKind::Memo),
          {Written::As::Dialogue, std::string(speaker), std::string(speech)});
}

void WindowModel::SetWindowColour(Colour colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    Notify([](WindowListener& l) { l.WindowColourChanged(); });
}

void WindowModel::SetLeft(std::string_view name, int left) {
    const int index = IndexOf(name);
    if (controls_[index].left == left) return;
    controls_[index].left = left;
    Notify([&](WindowListener& l) { l.LeftChanged(index); });
}

void WindowModel::SetTimerEnabled(std::string_view timer, bool enabled) {
    const int index = IndexOfKind(timer, ControlKind::Timer, ControlKind::Timer);
    // Starting a running timer must not restart its interval.
    if (controls_[index].timerEnabled == enabled) return;
    controls_[index].timerEnabled = enabled;
    Notify([&](WindowListener& l) { l.TimerChanged(index); });
}

void WindowModel::SystemBeep() {
    // Every beep counts and notifies, unlike the other setters.
    ++beeps_;
    Notify([](WindowListener& l) { l.Beeped(); });
}

void WindowModel::CloseWindow() {
    if (closed_) return;
    closed_ = true;
    // Timers stop without TimerChanged; listeners hear only WindowClosed.
    for (auto& c : controls_) {
        if (c.design.kind == ControlKind::Timer) c.timerEnabled = false;
    }
    Notify([](WindowListener& l) { l.WindowClosed(); });
}

void WindowModel::RemoveListener(WindowListener* listener) {
    // Removes every occurrence; Notify loops over a copy, so a listener may remove itself while it
    // is being told.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace mistrada
