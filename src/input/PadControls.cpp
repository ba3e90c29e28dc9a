/*
 * Turns gamepad reports into PadInputs with Down, Up and Repeat edges. Buttons listed in kPressing
 * map to one action each. The arrows and the left stick each drive their own Held walk toward
 * Previous or Next, which reports Up for the old direction and Down for the new on every change.
 * Repeats come only from Tick: first after kRepeatDelayMs, then every kRepeatEveryMs. Release ends
 * every walk and every pressed button.
 */
#include "input/PadControls.h"

#include <algorithm>
#include <cstdlib>

namespace mistrada {
namespace {

using Edge = PadInput::Edge;

// The buttons that act once as they go down and once as they come up.
struct Pressing {
    PadButton button;
    PadAction action;
};
// A button missing here still has its state kept in down_, but reports nothing.
constexpr Pressing kPressing[] = {
    {PadButton::South, PadAction::Press},
    {PadButton::East, PadAction::GoOn},
    {PadButton::Start, PadAction::Menu},
    {PadButton::RightShoulder, PadAction::ZoomIn},
    {PadButton::LeftShoulder, PadAction::ZoomOut},
};

bool IsArrow(PadButton button) {
    return button == PadButton::Up || button == PadButton::Down || button == PadButton::Left ||
           button == PadButton::Right;
}

}  // namespace

std::vector<PadInput> PadControls::Button(PadButton button, bool down, std::int64_t now) {
    if (IsArrow(button)) {
        // Erasing and then re-adding keeps arrows_ in press order with no duplicates, so the arrow
        // pressed last wins. Holding Up and then Down walks on, and letting go of Down walks back
        // again.
        std::erase(arrows_, button);
        if (down) arrows_.push_back(button);
        return SetWalk(padHeld_, PadWalk(), now);
    }
    bool& wasDown = down_[button];
    if (wasDown == down) return {};  // a second report of the same state
    wasDown = down;
    for (const Pressing& pressing : kPressing) {
        if (pressing.button == button) return {{pressing.action, down ? Edge::Down : Edge::Up}};
    }
    return {};
}

std::vector<PadInput> PadControls::Axis(PadAxis axis, int value, std::int64_t now) {
    (axis == PadAxis::LeftX ? stickX_ : stickY_) = value;
    stick_ = StickWalk();
    return SetWalk(stickHeld_, stick_, now);
}

std::vector<PadInput> PadControls::Tick(std::int64_t now) {
    std::vector<PadInput> due;
    for (Held* held : {&padHeld_, &stickHeld_}) {
        if (held->walk == Walk::None) continue;
        const PadAction action = held->walk == Walk::Previous ? PadAction::Previous : PadAction::Next;
        // One step per tick at most: a window that was busy for a second
        // does not walk five choices at once.
        if (now >= held->nextRepeat) {
            due.push_back({action, Edge::Repeat});
            // With R for kRepeatEveryMs and a repeat due at T, a tick at T+R/2 schedules T+R and
            // keeps the beat. A tick at T+3R fires once and schedules T+4R.
            const bool late = now - held->nextRepeat >= kRepeatEveryMs;
            held->nextRepeat = (late ? now : held->nextRepeat) + kRepeatEveryMs;
        }
    }
    return due;
}

std::vector<PadInput> PadControls::Release() {
    std::vector<PadInput> ups;
    for (Held* held : {&padHeld_, &stickHeld_}) {
        const auto up = SetWalk(*held, Walk::None, 0);
        ups.insert(ups.end(), up.begin(), up.end());
    }
    for (auto& [button, down] : down_) {
        if (!down) continue;
        const auto up = Button(button, false, 0);
        ups.insert(ups.end(), up.begin(), up.end());
    }
    arrows_.clear();
    stickX_ = stickY_ = 0;
    stick_ = Walk::None;
    return ups;
}

// Turning straight from one direction to the other reports the old Up before the new Down and
// restarts the delay.
std::vector<PadInput> PadControls::SetWalk(Held& held, Walk walk, std::int64_t now) {
    if (walk == held.walk) return {};
    std::vector<PadInput> changed;
    if (held.walk != Walk::None) {
        changed.push_back({held.walk == Walk::Previous ? PadAction::Previous : PadAction::Next, Edge::Up});
    }
    held.walk = walk;
    if (walk != Walk::None) {
        changed.push_back({walk == Walk::Previous ? PadAction::Previous : PadAction::Next, Edge::Down});
        held.nextRepeat = now + kRepeatDelayMs;
    }
    return changed;
}

// Up and left walk back, down and right on (the stick's y grows downwards).
PadControls::Walk PadControls::StickWalk() const {
    const int x = std::abs(stickX_), y = std::abs(stickY_);
    const int reach = std::max(x, y);
    if (reach < kLetGo) return Walk::None;
    // Between kLetGo and kPushed the stick keeps whatever it was doing, so a reading near one
    // threshold does not flicker the walk on and off.
    if (reach < kPushed) return stick_;
    // Ties between the axes go to y.
    const int along = x > y ? stickX_ : stickY_;
    return along < 0 ? Walk::Previous : Walk::Next;
}

PadControls::Walk PadControls::PadWalk() const {
    if (arrows_.empty()) return Walk::None;
    const PadButton last = arrows_.back();
    return last == PadButton::Up || last == PadButton::Left ? Walk::Previous : Walk::Next;
}

}  // namespace mistrada
