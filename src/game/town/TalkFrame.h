#pragma once

#include <span>
#include <string_view>

#include "game/GameState.h"

namespace mistrada {

class TForm1;

// A place where people talk: the memo its messages go to and every
// portrait its talk buttons can show.
struct TalkPlace {
    std::string_view memo;
    std::span<const std::string_view> portraits;
};

// One row of a speaker's rule table. Rows are tried top to bottom and the
// first whose condition holds is said; a row without a condition always
// holds. A row without a speaker leaves the memo as it is (its effect
// takes over the scene). The effect, if any, runs after the message.
struct TalkRule {
    bool (*when)(const GameState&) = nullptr;
    std::string_view speaker;
    std::string_view speech;
    void (TForm1::*effect)() = nullptr;
};

// The first row of `rules` that holds for `state`; the tables cover every
// value the story can produce, so one always does.
const TalkRule& FirstMatch(std::span<const TalkRule> rules, const GameState& state);

}  // namespace mistrada
