/*
 * Random play and its tools for a failure. Replay plays a script on a new ReplayDriver and checks
 * Invariants after every line the driver takes. Explore makes random events that favour handlers
 * run least, records the milestones and handler runs it reaches, and after kStallClicks clicks
 * that change nothing asks DeadEndAfter. DeadEndAfter replays the script on a new game for each
 * click and each clock and compares Fingerprints. Shrink cuts a failing script down by delta
 * debugging, and ShrinkFailure makes the failure it keeps the same broken rule. All driver output
 * goes to a stream that keeps nothing.
 */
#include "monkey/Monkey.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "window/layout/FormLayout.h"

namespace mistrada::monkey {
namespace {

// The dynamic dead end: Invariants sees only whether something clickable
// shows; this is found by trying every click.
constexpr std::string_view kDeadEnd = "no dead end";
// The detail Explore reports with kDeadEnd when DeadEndAfter finds the game stuck.
constexpr std::string_view kNothingLeadsOn = "no click the player could make changes anything";

// Clicks in a row that change nothing before the monkey checks, by trying
// every click, whether the game is stuck.
constexpr int kStallClicks = 60;

// Takes whatever is written and keeps none of it: the scripts have no dumps.
class Discard final : public std::streambuf {
protected:
    // Returning not_eof even for an eof argument means the stream never sees a failed write, so it
    // never sets badbit.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    // Claims all n characters were written.
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// One shared stream, built on first use, that Replay, DeadEndAfter and Explore hand to every
// Execute.
std::ostream& Nowhere() {
    static Discard discard;
    static std::ostream out(&discard);
    return out;
}

// Everything of a game a player could notice, for telling whether a click
// changed anything. The scratch fields and the colour cycle are left out.
struct Fingerprint {
    GameState state;
    std::vector<bool> visible;
    std::vector<std::string> texts;
    std::vector<int> lefts;
    std::vector<bool> timers;
    std::array<bool, kCueCount> playing{};
    bool closed = false;
    // The defaulted equality compares every field, so a difference in the state, in any control,
    // in a cue or in the closed flag counts as a change.
    bool operator==(const Fingerprint&) const = default;
};

// Taken by value, so the caller's state is untouched. Roll, Damage and ColorPhase are zeroed so
// that random draws and the colour cycle never count as a change.
GameState WithoutScratch(GameState s) {
    s.Roll = s.Damage = s.ColorPhase = 0;
    return s;
}

Fingerprint Take(const ReplayDriver& game) {
    const WindowModel& window = game.Window();
    // The fields are filled in declaration order. The four per-control vectors are indexed by
    // control number, and playing is indexed by the cue's integer value.
    Fingerprint f{WithoutScratch(game.Form().State), {}, {}, {}, {}, {}, window.Closed()};
    for (int i = 0; i < window.Count(); ++i) {
        f.visible.push_back(window.IsVisible(i));
        f.texts.push_back(window.Text(i));
        f.lefts.push_back(window.Left(i));
        f.timers.push_back(window.TimerEnabled(i));
    }
    for (const auto& info : kCues) f.playing[static_cast<int>(info.cue)] = game.Music().State(info.cue).playing;
    return f;
}

// Counts the window's changes a player would call progress: not the colour
// cycle's, not a beep.
class ChangeCounter final : public WindowListener {
public:
    // Explore sets changes to zero before each event and reads it after.
    void VisibilityChanged(int) override { ++changes; }
    void TextChanged(int) override { ++changes; }
    void LeftChanged(int) override { ++changes; }
    void TimerChanged(int) override { ++changes; }
    void WindowClosed() override { ++changes; }
    int changes = 0;
};

// The game's random draws follow the clock; these times of day make the
// first draw after a reseed fall in each fifth of its range, worked out
// from the generator (seed := ms × 134775813 + 1, value := seed × n >> 32).
const std::array<std::uint32_t, 5>& ClocksAcrossTheRange() {
    // Worked out once, on the first call. The unsigned product wraps mod 2^32 like the game's
    // 32-bit seed, and (seed × 5) >> 32 is 0..4. For example, ms 0 gives seed 1, which falls in
    // fifth 0. The multiplier is odd, so ms to seed is one-to-one mod 2^32, and the loop finds
    // every fifth.
    static const std::array<std::uint32_t, 5> clocks = [] {
        std::array<std::uint32_t, 5> found{};
        std::array<bool, 5> have{};
        for (std::uint32_t ms = 0; std::count(have.begin(), have.end(), true) < 5; ++ms) {
            const std::uint32_t seed = ms * 134775813u + 1u;
            const auto fifth = static_cast<int>((std::uint64_t{seed} * 5u) >> 32);
            // Keeps only the smallest ms for each fifth.
            if (!have[fifth]) found[fifth] = ms, have[fifth] = true;
        }
        return found;
    }();
    return clocks;
}

bool Shown(const ReplayDriver& game, std::string_view name) { return game.Window().IsShown(name); }

// A small, fixed generator, so a seed means the same run everywhere.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 1) {}
    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // The top 53 bits scaled by 2^-53 give a value in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Floors Unit() × n into [0, n). For example, n = 2 and Unit 0.7 give 1.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Unit() * static_cast<double>(n)); }

private:
    std::uint64_t state_;
};

}  // namespace

Outcome Replay(const Script& script) {
    ReplayDriver game;
    Invariants rules(game.Window());
    Outcome out;
    // The rules are checked on the new game before any line runs. A refused line (non-empty error)
    // is skipped and not recorded.
    if ((out.failure = rules.Check(game))) return out;
    for (const auto& line : script) {
        if (!game.Execute(line, Nowhere()).empty()) continue;
        out.played.push_back(line);
        if ((out.failure = rules.Check(game))) return out;
    }
    return out;
}

bool DeadEndAfter(const Script& played, const std::function<void(ReplayDriver&)>& tamper) {
    const auto playedGame = [&](ReplayDriver& game) {
        for (const auto& line : played) (void)game.Execute(line, Nowhere());
        if (tamper) tamper(game);
    };
    ReplayDriver here;
    playedGame(here);
    // A closed window, a shown game-over label or rolling credits are endings, never dead ends.
    if (here.Window().Closed() || Shown(here, "Label40") || CreditsRolling(here)) return false;
    // The bare window is always tried, besides every control clickable now.
    std::vector<std::string> clicks{std::string(kWindowName)};
    for (int i : ClickableNow(here, ClickableControls(here))) clicks.emplace_back(here.Window().Design(i).name);

    // Each try uses its own new game, so one click's effects never carry into the next. This costs
    // clicks × 5 replays of the whole script.
    const Fingerprint before = Take(here);
    for (const auto& control : clicks) {
        for (std::uint32_t clock : ClocksAcrossTheRange()) {
            ReplayDriver game;
            playedGame(game);
            (void)game.Execute("clock " + std::to_string(clock), Nowhere());
            (void)game.Execute("click " + control, Nowhere());
            // Any difference from the untouched game proves some click leads on.
            if (!(Take(game) == before)) return false;
        }
    }
    return true;
}

Script Shrink(Script script, const std::function<std::optional<Script>(const Script&)>& stillFails) {
    auto first = stillFails(script);
    // A script that does not fail comes back unchanged. Otherwise best holds only the lines that
    // actually played.
    if (!first) return script;
    Script best = std::move(*first);
    // Delta debugging: drop ever smaller slices while the failure stays.
    std::size_t parts = 2;
    while (best.size() >= 2) {
        // Slice size is the ceiling of size over parts. For example, 10 lines and 2 parts give
        // slices [0,5) and [5,10).
        const std::size_t slice = (best.size() + parts - 1) / parts;
        bool cut = false;
        for (std::size_t start = 0; start < best.size(); start += slice) {
            Script candidate(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(best.size(), start + slice);
            candidate.insert(candidate.end(), best.begin() + static_cast<std::ptrdiff_t>(end), best.end());
            if (auto played = stillFails(candidate)) {
                best = std::move(*played);
                // After a successful cut the next round tries a coarser grain, but never fewer
                // than two parts.
                parts = std::max<std::size_t>(parts - 1, 2);
                cut = true;
                break;
            }
        }
        if (!cut) {
            // Removing each single line failed, so every line left is needed.
            if (parts >= best.size()) break;
            parts = std::min(parts * 2, best.size());
        }
    }
    return best;
}

Script ShrinkFailure(const Script& script, const Failure& failure) {
    return Shrink(script, [&failure](const Script& candidate) -> std::optional<Script> {
        Outcome outcome = Replay(candidate);
        if (outcome.failure) {
            // A failure of a different rule rejects the candidate, so shrinking never drifts to
            // another bug.
            if (outcome.failure->invariant == failure.invariant) return std::move(outcome.played);
            return std::nullopt;
        }
        // When the replay passes every check, a dead-end failure is confirmed by trying every
        // click on what played.
        if (failure.invariant == kDeadEnd && DeadEndAfter(outcome.played)) return std::move(outcome.played);
        return std::nullopt;
    });
}

std::string AsReplayFile(const Script& script, const Failure& failure) {
    std::ostringstream out;
    // The header lines start with '#', which PrefixesOf drops, so the file reads back as the same
    // commands.
    out << "# Found by the monkey: " << failure.invariant << ": " << failure.detail << "\n";
    out << "# Play it with: mistrada3-replay FILE\n";
    for (const auto& line : script) out << line << "\n";
    out << "dump\n";
    return out.str();
}

Outcome Explore(const RunOptions& options, Reach& reach) {
    ChangeCounter counter;  // outlives the game that tells it
    ReplayDriver game;
    Invariants rules(game.Window());
    game.Window().AddListener(&counter);
    const std::vector<int> clickable = ClickableControls(game);

    Outcome out;
    // Returns false for a refused line. Otherwise it records the line and leaves any failure in
    // out.failure for the caller to test.
    const auto play = [&](const std::string& line) {
        if (!game.Execute(line, Nowhere()).empty()) return false;
        out.played.push_back(line);
        out.failure = rules.Check(game);
        return true;
    };
    if ((out.failure = rules.Check(game))) return out;
    for (const auto& line : options.prefix) {
        // Prefix lines the driver refuses are skipped. Only a broken rule stops the run.
        play(line);
        if (out.failure) return out;
    }

    Dice dice(options.seed);
    std::map<std::string_view, int> runsHere;  // this run's handler runs, to move on from what it has done
    int stalled = 0;
    for (int event = 0; event < options.events && !game.Window().Closed(); ++event) {
        std::vector<std::string_view> timers;
        for (auto timer : {"Timer1", "Timer2"}) {
            if (game.Window().TimerEnabled(timer)) timers.push_back(timer);
        }
        std::vector<std::string_view> playing;
        for (const auto& info : kCues) {
            if (game.Music().State(info.cue).playing) playing.push_back(info.name);
        }

        std::string line;
        std::string_view handler;
        // One roll picks the kind of event. Below 0.25 it ticks a running timer, below 0.27 it
        // ends a playing cue, and below 0.40 it sets a new clock. The rest are clicks. An empty
        // band falls through to the next, so with no timers and no music a clock has a 0.40
        // chance.
        const double roll = dice.Unit();
        if (!timers.empty() && roll < 0.25) {
            const auto timer = timers[dice.Below(timers.size())];
            line = "tick " + std::string(timer);
            handler = game.Window().Design(timer).onTimer;
        } else if (!playing.empty() && roll < 0.27) {
            line = "finish " + std::string(playing[dice.Below(playing.size())]);
        } else if (roll < 0.40) {
            line = "clock " + std::to_string(dice.Below(kMillisecondsPerDay));
        } else {
            std::vector<std::string_view> controls{kWindowName};
            for (int i : ClickableNow(game, clickable)) controls.push_back(game.Window().Design(i).name);
            std::vector<double> weights;
            double total = 0;
            for (auto control : controls) {
                const auto name = game.Form().ClickHandlerOf(control);
                const auto it = reach.handlerRuns.find(name);
                const double everywhere = it == reach.handlerRuns.end() ? 0.0 : static_cast<double>(it->second);
                // Never-run handlers weigh 1 + 8 + 16 = 25. One run 3 times here and 7 times in
                // all runs weighs 1 + 2 + 2 = 5. Looking up runsHere inserts a zero count.
                const double w = 1.0 + 8.0 / (1.0 + runsHere[name]) + 16.0 / (1.0 + everywhere);
                weights.push_back(w);
                total += w;
            }
            double pick = dice.Unit() * total;
            std::size_t chosen = 0;
            while (chosen + 1 < controls.size() && (pick -= weights[chosen]) >= 0) ++chosen;
            line = "click " + std::string(controls[chosen]);
            handler = game.Form().ClickHandlerOf(controls[chosen]);
        }

        // Taken before the event, so that milestones are counted only on the change into them.
        const GameState stateBefore = WithoutScratch(game.Form().State);
        const bool timer1 = game.Window().TimerEnabled("Timer1"), timer2 = game.Window().TimerEnabled("Timer2");
        const std::int32_t rank = game.Form().State.EnemyRank, after = game.Form().State.AfterBattle;
        counter.changes = 0;
        if (!play(line)) continue;  // never happens: the monkey only makes moves the driver takes
        ++reach.events;
        // Clock and finish lines have no handler. Ticks are credited to the timer's onTimer
        // handler.
        if (!handler.empty()) {
            ++reach.handlerRuns[std::string(handler)];
            ++runsHere[handler];
        }
        // The breaking event is still counted in reach before returning.
        if (out.failure) return out;

        const GameState& s = game.Form().State;
        if (!timer1 && game.Window().TimerEnabled("Timer1")) reach.milestones.insert("kingdom entered");
        if (!timer2 && game.Window().TimerEnabled("Timer2")) reach.milestones.insert("credits rolling");
        if (rank != 2 && s.EnemyRank == 2) reach.milestones.insert("demon realm entered");
        if (after != 12 && s.AfterBattle == 12) reach.milestones.insert("demon king fought");
        if (Shown(game, "Label40")) reach.milestones.insert("game over");
        // timer2 is the value before this event: a close while the credits ran counts as the
        // credits ending.
        if (game.Window().Closed()) reach.milestones.insert(timer2 ? "credits ended" : "window closed");

        // Only clicks move the stall count. Ticks, clocks and cue endings neither add to it nor
        // reset it.
        if (!line.starts_with("click ")) continue;
        const bool changed = counter.changes > 0 || !(WithoutScratch(s) == stateBefore);
        stalled = changed ? 0 : stalled + 1;
        if (stalled >= kStallClicks) {
            if (DeadEndAfter(out.played)) {
                out.failure = Failure{std::string(kDeadEnd), std::string(kNothingLeadsOn)};
                return out;
            }
            // The dead-end test runs again only after another kStallClicks unchanged clicks.
            stalled = 0;
        }
    }
    return out;
}

std::vector<Script> PrefixesOf(std::string_view replayFile, std::size_t every) {
    std::vector<Script> prefixes;
    Script script;
    std::istringstream in{std::string(replayFile)};
    for (std::string raw; std::getline(in, raw);) {
        std::istringstream words(raw);
        std::string line;
        // Words are split on whitespace, and the first word starting with '#' ends the command.
        for (std::string word; words >> word && word[0] != '#';) line += (line.empty() ? "" : " ") + word;
        if (line.empty()) continue;
        const bool dump = line == "dump";
        if (!dump) script.push_back(line);
        // A dump does not join the script but still cuts. A cut equal to the previous prefix is
        // skipped. Commands after the last cut are not kept: with every = 2, a fifth command alone
        // never becomes a prefix.
        const bool cut = dump || script.size() % every == 0;
        if (cut && (prefixes.empty() || prefixes.back() != script)) prefixes.push_back(script);
    }
    return prefixes;
}

}  // namespace mistrada::monkey
