#pragma once

#include <cstdint>
#include <map>
#include <vector>

// What a game controller's buttons and left stick mean to the game, free of
// SDL: the pad's buttons and stick come in as they move, the game's
// actions go out. Directions walk the choices the way Tab and Shift+Tab
// do, and walk on again while held, as a held key repeats.

namespace mistrada {

// The game's own meaning of a pad input.
enum class PadAction {
    Previous,  // up or left: the choice before, as Shift+Tab
    Next,      // down or right: the choice after, as Tab
    Press,     // A (the south button): press the choice, as Space
    GoOn,      // B (the east button): go on where a message waits
    Menu,      // Start: the right-click menu
    ZoomIn,    // the right shoulder button
    ZoomOut,   // the left shoulder button
};

struct PadInput {
    enum class Edge { Down, Up, Repeat };
    PadAction action;
    Edge edge;
    friend bool operator==(const PadInput&, const PadInput&) = default;
};

// The buttons and axes of a standard game controller that mean something
// to the game (the names of SDL's game controller layout).
enum class PadButton { South, East, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right };
enum class PadAxis { LeftX, LeftY };

class PadControls {
public:
    // A held direction walks on after this long, then at this pace.
    static constexpr std::int64_t kRepeatDelayMs = 400;
    static constexpr std::int64_t kRepeatEveryMs = 150;
    // The stick counts as pushed beyond this share of its travel, and as
    // let go only once back within the smaller share: a stick resting
    // near the edge of the first does not flicker.
    static constexpr int kPushed = 16384;   // of 32767
    static constexpr int kLetGo = 8192;

    // Times in milliseconds, from any clock that only goes forward.
    std::vector<PadInput> Button(PadButton button, bool down, std::int64_t now);
    std::vector<PadInput> Axis(PadAxis axis, int value, std::int64_t now);
    // The repeats of a held direction that are due by `now`.
    std::vector<PadInput> Tick(std::int64_t now);
    // Everything let go (the pad was unplugged): Up for what was down.
    std::vector<PadInput> Release();

private:
    // Where the choices are walked by the D-pad or the stick.
    enum class Walk { None, Previous, Next };
    struct Held {
        Walk walk = Walk::None;
        std::int64_t nextRepeat = 0;
    };
    std::vector<PadInput> SetWalk(Held& held, Walk walk, std::int64_t now);
    Walk StickWalk() const;
    // The D-pad's four arrows are held in the order they went down; the
    // last still held walks.
    Walk PadWalk() const;

    std::vector<PadButton> arrows_;
    int stickX_ = 0;
    int stickY_ = 0;
    Walk stick_ = Walk::None;
    Held padHeld_;
    Held stickHeld_;
    std::map<PadButton, bool> down_;
};

}  // namespace mistrada
