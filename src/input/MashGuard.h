#pragma once

#include <cstdint>
#include <limits>
#include <map>

// Keeps a key the player is holding or mashing from acting on a screen it
// was not meant for. Going through messages by pressing Space again and
// again is fine; but when a new screen appears (the game over, the field
// after a victory) a key held or mashed from before it does not act on it
// until the player lets go of it for a moment: one Space too many must not
// end the game before "ゲームオーバー" has been seen.
//
// A key's presses belong to one run while each comes less than kMashGapMs
// after the one before (or after its release): a held key's repeats,
// whether the desktop marks them as repeats or sends them as releases and
// presses, and a key pressed as fast as a player can. A run that began
// before the screen did does not act on it. Repeats never act: a key held
// down presses once.
//
// Keys are told apart by any number the caller chooses (Qt's key codes,
// a pad's buttons). Times in milliseconds from a clock that only goes
// forward.

namespace mistrada {

class MashGuard {
public:
    static constexpr std::int64_t kMashGapMs = 250;

    // A new screen has appeared.
    void ScreenBegan() { ++screen_; }

    // The key went down (or repeated, `repeat`): true when it acts.
    bool Pressed(int key, std::int64_t now, bool repeat = false);
    // The key came up: true when the press it ends acted on what is still
    // shown (a button that clicks as its key comes up).
    bool Released(int key, std::int64_t now, bool repeat = false);

private:
    struct Key {
        bool down = false;
        std::int64_t last = std::numeric_limits<std::int64_t>::min() / 2;  // its last press or release
        unsigned runScreen = 0;  // the screen its run began on
        bool acted = false;      // whether its last press acted
    };

    std::map<int, Key> keys_;
    unsigned screen_ = 1;  // a key never seen began no run
};

}  // namespace mistrada
