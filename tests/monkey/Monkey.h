#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "monkey/Invariants.h"

namespace mistrada::monkey {

// A run of events, each a line of the replay language: "click Button3",
// "clock 45000000", "tick Timer1", "finish TownMusic".
using Script = std::vector<std::string>;

// A script played on a new game with the rules checked after every line.
struct Outcome {
    Script played;                   // the lines the driver took, up to the failure
    std::optional<Failure> failure;  // the first rule broken, if any
};

// Plays `script` on a new game. Lines the driver refuses (a click on what is
// not shown, a tick of a stopped timer) are left out of `played`, so what
// comes back always replays as it played.
Outcome Replay(const Script& script);

// True when no click the player could make now (the bare window included)
// changes anything, whatever the clock: the game on `played` is stuck.
// Tries each click on its own new game; `tamper`, if given, is done to each
// game after `played`, for tests to make a stuck game.
bool DeadEndAfter(const Script& played, const std::function<void(ReplayDriver&)>& tamper = {});

// Cuts `script` down while `stillFails` holds for what remains; returns the
// shortest script found. `stillFails` gets a candidate and returns the lines
// that actually played when it fails, or nothing.
Script Shrink(Script script, const std::function<std::optional<Script>(const Script&)>& stillFails);

// Shrinks a failing script to a short one breaking the same rule.
Script ShrinkFailure(const Script& script, const Failure& failure);

// The script as a replay file, headed by the rule it breaks.
std::string AsReplayFile(const Script& script, const Failure& failure);

// What the monkey has reached so far, over all its runs.
struct Reach {
    std::map<std::string, std::int64_t, std::less<>> handlerRuns;  // handler name → runs by the monkey
    std::set<std::string, std::less<>> milestones;                  // "kingdom", "demon realm", "credits", ...
    std::int64_t events = 0;
};

struct RunOptions {
    std::uint64_t seed = 0;
    Script prefix;      // played first, to start deeper in the story
    int events = 2000;  // the monkey's own events after the prefix, at most
};

// One run: the prefix, then random events (clicks on what is shown and has
// a handler, new clocks, timer ticks, cue endings), the rules checked after
// each. Prefers handlers it has run least. Stops at the first failure, when
// the window closes, or after `events`.
Outcome Explore(const RunOptions& options, Reach& reach);

// The commands of a replay file (comments, blanks and dumps gone) as
// starting points: the script up to each of its `dump`s, and up to every
// `every`-th command.
std::vector<Script> PrefixesOf(std::string_view replayFile, std::size_t every);

}  // namespace mistrada::monkey
