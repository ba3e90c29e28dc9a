#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "replay/RecordedGame.h"
#include "window/WindowModel.h"

namespace mistrada {

// What the list of games shows of one record, and where a lost battle
// began, learnt by replaying it on a silent game of its own.
struct GameSummary {
    RecordState state = RecordState::None;
    std::string problem;    // why a broken record is broken
    bool gameOver = false;  // ended on the game-over screen (not the credits)
    std::string place;      // the title of the place the hero stands in, as shown
    int level = 0;
    std::int64_t playedMs = 0;  // the time between events, long pauses counted short
    // The record's bytes before the event that began the last battle (its
    // clock line included, so the clock is read afresh): continuing from
    // there is "before the battle". npos when no battle began.
    std::size_t beforeLastBattle = std::string::npos;
};

// A pause longer than this counts as this much played time: a player away
// from the game is not playing it.
inline constexpr std::int64_t kLongestCountedPauseMs = 5 * 60 * 1000;

// The place the hero stands in: the shown panel of the right-hand column.
std::optional<int> ShownPlace(const WindowModel& window);
// Its title as shown (its first caption).
std::string PlaceTitle(const WindowModel& window, int place);

// The record's whole lines (what follows the last line break is ignored).
GameSummary Summarise(std::string_view record);

}  // namespace mistrada
