#pragma once

#include <cstdint>
#include <optional>

#include "window/Colour.h"

namespace mistrada {

// The window colour the view shows for the colour the game has set. As the
// game has it, the phantom kingdom's colour cycle flashes the whole window
// nearly seven times a second; softened, while the cycle runs, the view
// changes its colour at most once a second, each time only halfway from
// what it showed towards the game's colour, so the cycle is seen as a slow
// blend. The game's own colour is untouched; only the view is calmer.
class SoftenedColour {
public:
    struct Shown {
        Colour colour;
        // When set: look again after this many milliseconds, as a colour
        // the game set since has yet to be shown.
        std::optional<std::int64_t> lookAgainIn;
    };

    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The colour to show at `now` (milliseconds on any steady clock) for the
    // game's colour `wanted`; `cycling` tells whether the colour cycle runs.
    // Outside the cycle, and when not softened, it is the game's colour.
    Shown Show(Colour wanted, bool cycling, std::int64_t now);

private:
    bool enabled_ = false;
    Colour shown_ = {};
    std::optional<std::int64_t> changedAt_;
};

// Halfway, or `weight` of the way, from `from` to `to`.
Colour Blend(Colour from, Colour to, double weight = 0.5);

}  // namespace mistrada
