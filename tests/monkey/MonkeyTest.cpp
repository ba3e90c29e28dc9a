// The monkey: random play over the window model with the rules a player
// relies on checked after every event; a broken rule is shrunk to a short
// replay file and printed. MONKEY_EVENTS sets the events of all the runs
// together (1,000,000 unless set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "monkey/Monkey.h"
#include "window/layout/FormLayout.h"

namespace mistrada::monkey {
namespace {

// The fixed seeds are split into this many groups, one test each, so CTest
// can run them side by side.
constexpr int kGroups = 8;
constexpr int kEventsPerRun = 2000;

std::int64_t TotalEvents() {
    const char* set = std::getenv("MONKEY_EVENTS");
    return set ? std::atoll(set) : 1'000'000;
}

// Points along the play-through (its milestones, and every 20 commands) to
// start from, so that runs begin deep in the story too; the first is the
// title itself.
const std::vector<Script>& StartingPoints() {
    static const std::vector<Script> points = [] {
        std::vector<Script> out{Script{}};
        std::ifstream file(MONKEY_PLAYTHROUGH);
        std::stringstream text;
        text << file.rdbuf();
        for (auto& prefix : PrefixesOf(text.str(), 20)) out.push_back(std::move(prefix));
        return out;
    }();
    return points;
}

// Every handler a click or a tick can run, of those the game implements.
std::set<std::string> ReachableHandlers() {
    ReplayDriver game;
    std::set<std::string> out{std::string(kWindowOnClick)};
    for (int i = 0; i < game.Window().Count(); ++i) {
        const auto& design = game.Window().Design(i);
        for (auto handler : {design.onClick, design.onTimer}) {
            if (!handler.empty() && game.Form().Implements(handler)) out.emplace(handler);
        }
    }
    return out;
}

void Report(const std::string& title, const Reach& reach) {
    const auto all = ReachableHandlers();
    std::string missed;
    int reached = 0;
    for (const auto& handler : all) {
        if (reach.handlerRuns.contains(handler)) {
            ++reached;
        } else {
            missed += " " + handler;
        }
    }
    std::cout << title << ": " << reach.events << " events, " << reached << " of " << all.size()
              << " handlers reached (" << (100 * reached / std::max<std::size_t>(all.size(), 1)) << " %)\n";
    std::cout << "  milestones:";
    for (const auto& m : reach.milestones) std::cout << " [" << m << "]";
    std::cout << "\n  never run:" << (missed.empty() ? " none" : missed) << "\n";
}

// ---- the rules themselves ----------------------------------------------

// A game in the tavern, just after the prologue.
struct InTavern {
    ReplayDriver game;
    Invariants rules{game.Window()};
    InTavern() {
        for (auto line : {"click Label3", "click Panel1", "click Panel1"}) EXPECT_EQ(game.Execute(line, std::cout), "");
    }
    GameState& State() { return game.Form().State; }
    WindowModel& Window() { return game.Window(); }
};

TEST(InvariantsTest, AGameAsItStartsAndAsThePrologueLeavesItKeepsEveryRule) {
    ReplayDriver game;
    Invariants rules(game.Window());
    // On the title the status labels show their layout captions while the
    // state is still zero: the panel is hidden, so nobody reads them.
    EXPECT_EQ(rules.Check(game), std::nullopt);
    for (auto line : {"click Label3", "click Panel1", "click Panel1"}) {
        ASSERT_EQ(game.Execute(line, std::cout), "");
        const auto failure = rules.Check(game);
        EXPECT_FALSE(failure) << line << ": " << failure->invariant << ": " << failure->detail;
    }
}

struct BrokenRule {
    const char* invariant;
    std::function<void(InTavern&)> breakIt;
};

TEST(InvariantsTest, EachRuleNoticesWhenItIsBroken) {
    const BrokenRule cases[] = {
        {"at most one place shown", [](InTavern& t) { t.Window().ShowControl("Panel4"); }},
        {"no dead end", [](InTavern& t) { t.Window().HideControl("Panel3"); }},
        {"Money never negative", [](InTavern& t) { t.State().Money = -1; }},
        {"HP at most MaxHP", [](InTavern& t) { t.State().HP = t.State().MaxHP + 1; }},
        {"item entries match ItemCount", [](InTavern& t) { t.State().ItemCount = 1; }},
        {"item entries match ItemCount", [](InTavern& t) { t.Window().ShowControl("Label77"); }},
        {"status labels match the state", [](InTavern& t) { t.State().Level = 2; }},
        {"status labels match the state", [](InTavern& t) { t.Window().SetCaption("Label11", "9"); }},
        {"BattleStep from its table", [](InTavern& t) { t.State().BattleStep = 11; }},
        {"story never moves back",
         [](InTavern& t) {
             t.State().EggQuest = 3;
             ASSERT_EQ(t.rules.Check(t.game), std::nullopt);
             t.State().EggQuest = 2;
         }},
    };
    for (const auto& c : cases) {
        InTavern tavern;
        ASSERT_EQ(tavern.rules.Check(tavern.game), std::nullopt);
        c.breakIt(tavern);
        const auto failure = tavern.rules.Check(tavern.game);
        ASSERT_TRUE(failure) << c.invariant;
        EXPECT_EQ(failure->invariant, c.invariant) << failure->detail;
    }
}

TEST(InvariantsTest, NothingToClickIsNoDeadEndOnceTheGameIsOverOrTheCreditsRoll) {
    const std::function<void(InTavern&)> endings[] = {
        [](InTavern& t) { t.Window().ShowControl("Label40"); },
        [](InTavern& t) { t.Window().SetTimerEnabled("Timer2", true); },
        [](InTavern& t) { t.Window().CloseWindow(); },
    };
    for (const auto& end : endings) {
        InTavern tavern;
        tavern.Window().HideControl("Panel3");
        tavern.Window().HideControl("Panel2");
        end(tavern);
        EXPECT_EQ(tavern.rules.Check(tavern.game), std::nullopt);
    }
}

TEST(DeadEndTest, IsFoundOnlyWhenNoClickChangesAnything) {
    const Script tavern{"click Label3", "click Panel1", "click Panel1"};
    EXPECT_FALSE(DeadEndAfter(tavern));
    // The prologue's second page: the panel still leads on.
    EXPECT_FALSE(DeadEndAfter({"click Label3", "click Panel1"}));
    // Closed, the game asks for nothing more.
    EXPECT_FALSE(DeadEndAfter({"click Label3", "close"}));
}

TEST(DeadEndTest, FindsAMessagePanelThatLeadsNowhere) {
    // The message panel shown with no step pending: it has a handler, so
    // the rule on what shows holds, but no click does anything.
    const auto stuck = [](ReplayDriver& game) {
        game.Window().HideControl("Panel3");
        game.Window().ShowControl("Panel13");
    };
    const Script tavern{"click Label3", "click Panel1", "click Panel1"};
    ReplayDriver game;
    Invariants rules(game.Window());
    for (const auto& line : tavern) ASSERT_EQ(game.Execute(line, std::cout), "");
    stuck(game);
    ASSERT_EQ(game.Form().State.BattleStep, 100);
    EXPECT_EQ(rules.Check(game), std::nullopt);
    EXPECT_TRUE(DeadEndAfter(tavern, stuck));
}

// ---- shrinking ---------------------------------------------------------

// The lines of `script` a new game takes, and its state after them.
std::pair<Script, GameState> PlayedState(const Script& script) {
    ReplayDriver game;
    std::ostringstream out;
    Script played;
    for (const auto& line : script) {
        if (game.Execute(line, out).empty()) played.push_back(line);
    }
    return {played, game.Form().State};
}

TEST(ShrinkTest, CutsARandomRunDownToTheClicksThatMatter) {
    // Money spent in town: a purchase or a night at the inn. A random run
    // that spent some is cut down to a script that still does.
    const auto spent = [](const Script& s) -> std::optional<Script> {
        auto [played, state] = PlayedState(s);
        if (state.Level == 1 && state.Money < 40) return played;
        return std::nullopt;
    };
    Script run;
    for (std::uint64_t seed = 1; seed < 50 && run.empty(); ++seed) {
        Reach reach;
        Outcome outcome = Explore({.seed = seed, .prefix = {}, .events = 600}, reach);
        for (std::size_t n = 1; n <= outcome.played.size(); ++n) {
            const Script head(outcome.played.begin(), outcome.played.begin() + static_cast<std::ptrdiff_t>(n));
            if (spent(head)) {
                run = head;
                break;
            }
        }
    }
    ASSERT_FALSE(run.empty()) << "no run of the first seeds spent money";

    const Script shrunk = Shrink(run, spent);
    EXPECT_LT(shrunk.size(), run.size());
    // Title, two prologue pages, out of the tavern, into the shop or the
    // inn, and pay: at most one clock more.
    EXPECT_LE(shrunk.size(), 7u) << ::testing::PrintToString(shrunk);
    // Nothing in it can go: each line is needed.
    for (std::size_t i = 0; i < shrunk.size(); ++i) {
        Script without = shrunk;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_FALSE(spent(without)) << "line " << i << " (" << shrunk[i] << ") is not needed";
    }
    // The printed file is a replay the program takes as it is.
    ReplayDriver game;
    std::istringstream file(AsReplayFile(shrunk, {"money spent", "for the test"}));
    std::ostringstream out, err;
    EXPECT_EQ(game.Run(file, out, err), 0) << err.str();
    EXPECT_LT(game.Form().State.Money, 40);
}

TEST(ShrinkTest, KeepsTheSameBrokenRule) {
    // A failure that cannot be made to happen stays as it was.
    const Script script{"click Label3", "click Panel1", "click Panel1", "click Button3"};
    EXPECT_EQ(ShrinkFailure(script, {"Money never negative", "invented"}), script);
}

TEST(PrefixesTest, CutAtEachDumpAndEveryFewCommandsWithoutTheComments) {
    const std::string file =
        "# a scene\n"
        "clock 5      # early\n"
        "click Label3\n"
        "dump\n"
        "\n"
        "click Panel1\n"
        "dump  # one page on\n"
        "click Panel1\n"
        "tick Timer1\n";
    const std::vector<Script> want{
        {"clock 5", "click Label3"},
        {"clock 5", "click Label3", "click Panel1"},
        {"clock 5", "click Label3", "click Panel1", "click Panel1"},
    };
    EXPECT_EQ(PrefixesOf(file, 2), want);
}

// ---- the runs ----------------------------------------------------------

class MonkeyRun : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyRun, KeepsEveryRule) {
    const int group = GetParam();
    const std::int64_t budget = TotalEvents() / kGroups;
    const auto& points = StartingPoints();
    Reach reach;
    std::map<std::string, std::string> found;  // rule → its shrunk replay
    for (int run = 0; reach.events < budget; ++run) {
        const RunOptions options{
            .seed = static_cast<std::uint64_t>(group) * 1'000'003u + static_cast<std::uint64_t>(run),
            .prefix = points[static_cast<std::size_t>(run + group) % points.size()],
            .events = kEventsPerRun,
        };
        const std::int64_t before = reach.events;
        const Outcome outcome = Explore(options, reach);
        if (outcome.failure && !found.contains(outcome.failure->invariant)) {
            const Script shrunk = ShrinkFailure(outcome.played, *outcome.failure);
            const Outcome again = Replay(shrunk);
            const Failure& shown = again.failure ? *again.failure : *outcome.failure;
            found[outcome.failure->invariant] = AsReplayFile(shrunk, shown);
            const std::string file = "monkey-failure-" + std::to_string(group) + "-" + std::to_string(run) + ".replay";
            std::ofstream(file) << found[outcome.failure->invariant];
            ADD_FAILURE() << "seed " << options.seed << " broke \"" << outcome.failure->invariant << "\" after "
                          << outcome.played.size() << " events; shrunk to " << shrunk.size() << " (also in " << file
                          << "):\n"
                          << found[outcome.failure->invariant];
        }
        if (reach.events == before && !outcome.failure) ++reach.events;  // a prefix that closed the window
    }
    Report("group " + std::to_string(group), reach);
    std::cout << "  started from " << points.size() << " points of the play-through\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::Range(0, kGroups));

// Beyond the play-through's own path: from its milestones the monkey finds
// the ways into the kingdom, the demon realm and the credits itself.
TEST(MonkeyReachTest, GetsIntoTheKingdomTheDemonRealmAndTheCredits) {
    const auto& points = StartingPoints();
    if (points.size() < 2) GTEST_SKIP() << "no play-through script at " MONKEY_PLAYTHROUGH;
    Reach reach;
    for (std::size_t point = 0; point < points.size(); ++point) {
        for (std::uint64_t seed = 0; seed < 4; ++seed) {
            (void)Explore({.seed = 7'000'000 + point * 100 + seed, .prefix = points[point], .events = 400}, reach);
        }
    }
    Report("reach", reach);
    for (auto milestone : {"kingdom entered", "demon realm entered", "credits rolling"}) {
        EXPECT_TRUE(reach.milestones.contains(milestone)) << milestone;
    }
}

}  // namespace
}  // namespace mistrada::monkey
