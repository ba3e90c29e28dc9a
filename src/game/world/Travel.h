#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "music/Cue.h"

namespace mistrada {

// The kingdom's colour cycle, as a move leaves it.
enum class ColourCycle {
    Unchanged,
    Start,         // Timer1 on; the window stays black until its first tick
    StopAndBlack,  // Timer1 off and the window black at once
};

struct MusicSwitch {
    Cue from;
    Cue to;
};

// One plain way from a place to another. The click hides what the old
// place left on screen and the place itself, shows the new place, then
// changes the colour cycle, the music and the enemies' rank as listed.
struct TravelMove {
    std::string_view handler;  // the click handler's name, e.g. "Button17Click"
    std::string_view from;
    std::string_view to;
    // The memo and every portrait the old place's buttons can show.
    std::array<std::string_view, 6> alsoHidden{};
    ColourCycle colourCycle = ColourCycle::Unchanged;
    std::optional<MusicSwitch> music{};
    std::optional<std::int32_t> enemyRank{};
};

// Every plain way of the world, place by place.
std::span<const TravelMove> TravelMoves();

}  // namespace mistrada
