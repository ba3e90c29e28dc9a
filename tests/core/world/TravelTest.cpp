// Plain travel: every way the catalogue lists without chance or guard, and
// the walk from the tavern across the world.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

struct Switch {
    Cue from, to;
};

enum class Timer { Unchanged, Started, StoppedBlack };

struct Way {
    std::string_view control;
    std::string_view from, to;
    std::vector<std::string_view> alsoHidden;
    std::optional<Switch> music;
    Timer timer;
    std::optional<int> rank;
};

const std::vector<Way>& PlainWays() {
    static const std::vector<Way> ways{
        {"Button3", "Panel3", "Panel4", {"Memo1", "Image3", "Image4", "Image5", "Image6", "Image28"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button6", "Panel4", "Panel3", {"Memo5", "Image13"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Label29", "Panel5", "Panel4", {"Image8", "Memo5"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button8", "Panel4", "Panel7", {"Memo5", "Image13"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button17", "Panel7", "Panel4", {"Memo5", "Image11", "Image12", "Image14", "Image16"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button18", "Panel9", "Panel4", {}, Switch{Cue::FieldMusic, Cue::TownMusic}, Timer::Unchanged, std::nullopt},
        {"Button24", "Panel10", "Panel15", {}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button37", "Panel15", "Panel10", {"Image30", "Memo5"}, Switch{Cue::EventMusic, Cue::FieldMusic}, Timer::Unchanged, std::nullopt},
        {"Button27", "Panel11", "Panel16", {}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button41", "Panel16", "Panel11", {"Image27", "Image29", "Memo5"}, Switch{Cue::EventMusic, Cue::FieldMusic}, Timer::Unchanged, std::nullopt},
        {"Button30", "Panel14", "Panel17", {}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button45", "Panel17", "Panel14", {"Image13", "Memo5"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button48", "Panel18", "Panel17", {"Image16", "Memo5"}, std::nullopt, Timer::Unchanged, 0},
        {"Button46", "Panel18", "Panel19", {"Image16", "Memo5"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button67", "Panel24", "Panel18", {}, Switch{Cue::TownMusic, Cue::FieldMusic}, Timer::StoppedBlack, std::nullopt},
        {"Button68", "Panel24", "Panel29", {}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button70", "Panel24", "Panel28", {}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button77", "Panel28", "Panel24", {"Memo5", "Image14", "Image16", "Image40", "Image41"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button79", "Panel29", "Panel30", {"Image14", "Memo5"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button81", "Panel29", "Panel24", {"Image14", "Memo5"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button85", "Panel30", "Panel29", {"Memo5", "Image5", "Image13", "Image14"}, std::nullopt, Timer::Unchanged, std::nullopt},
        {"Button87", "Panel31", "Panel29", {}, Switch{Cue::FieldMusic, Cue::TownMusic}, Timer::Started, 1},
    };
    return ways;
}

// The 26 places, with the music and the enemies' rank they have when the
// hero arrives by any way, and whether the kingdom's colours cycle there.
struct Region {
    Cue music;
    int rank;
    bool kingdom = false;
};

const std::map<std::string_view, Region>& Places() {
    static const std::map<std::string_view, Region> places{
        {"Panel3", {Cue::TownMusic, 0}},   {"Panel4", {Cue::TownMusic, 0}},
        {"Panel5", {Cue::TownMusic, 0}},   {"Panel6", {Cue::TownMusic, 0}},
        {"Panel7", {Cue::TownMusic, 0}},   {"Panel9", {Cue::FieldMusic, 0}},
        {"Panel10", {Cue::FieldMusic, 0}}, {"Panel11", {Cue::FieldMusic, 0}},
        {"Panel14", {Cue::FieldMusic, 0}}, {"Panel15", {Cue::FieldMusic, 0}},
        {"Panel16", {Cue::FieldMusic, 0}}, {"Panel17", {Cue::FieldMusic, 0}},
        {"Panel18", {Cue::FieldMusic, 1}}, {"Panel19", {Cue::FieldMusic, 1}},
        {"Panel20", {Cue::FieldMusic, 1}}, {"Panel21", {Cue::FieldMusic, 1}},
        {"Panel22", {Cue::FieldMusic, 1}}, {"Panel24", {Cue::TownMusic, 1, true}},
        {"Panel25", {Cue::TownMusic, 1, true}}, {"Panel28", {Cue::TownMusic, 1, true}},
        {"Panel29", {Cue::TownMusic, 1, true}}, {"Panel30", {Cue::TownMusic, 1, true}},
        {"Panel31", {Cue::FieldMusic, 2}}, {"Panel32", {Cue::FieldMusic, 2}},
        {"Panel33", {Cue::FieldMusic, 2}}, {"Panel34", {Cue::FieldMusic, 2}},
    };
    return places;
}

std::set<std::string_view> ShownPlaces(const Game& game) {
    std::set<std::string_view> shown;
    for (const auto& [panel, region] : Places()) {
        if (game.Shown(panel)) shown.insert(panel);
    }
    return shown;
}

std::set<Cue> PlayingCues(const Game& game) {
    std::set<Cue> playing;
    for (const auto& info : kCues) {
        if (game.Playing(info.cue)) playing.insert(info.cue);
    }
    return playing;
}

// Puts the hero on a place the way a chance or a guarded exit would: the
// place alone in the column, its music alone playing, its rank and colours.
void PlaceHero(Game& game, std::string_view panel) {
    for (const auto& [other, region] : Places()) game.window.HideControl(other);
    game.window.ShowControl(panel);
    const Region& region = Places().at(panel);
    for (const auto& info : kCues) game.music.SwitchMusic(info.cue, region.music);
    game.form.State.EnemyRank = region.rank;
    game.window.SetTimerEnabled("Timer1", region.kingdom);
    game.window.SetWindowColour(colours::Black);
}

class PlainWayTest : public ::testing::TestWithParam<Way> {};

TEST_P(PlainWayTest, LeavesTheOldPlaceTidyAndArrives) {
    const Way& way = GetParam();
    Game game;
    game.PlayToTavern();
    game.window.HideControl("Panel3");
    game.window.ShowControl(way.from);
    for (std::string_view control : way.alsoHidden) game.window.ShowControl(control);
    game.music.StopCue(Cue::TownMusic);
    if (way.music) game.music.PlayCue(way.music->from);
    game.music.PlayCue(Cue::EndingMusic);  // a cue no plain way touches
    if (way.timer == Timer::StoppedBlack) {
        game.window.SetTimerEnabled("Timer1", true);
        game.window.SetWindowColour(colours::Yellow);
    }
    game.form.State.EnemyRank = 9;
    const std::set<Cue> playingBefore = PlayingCues(game);

    game.form.Click(way.control);

    EXPECT_EQ(ShownPlaces(game), std::set<std::string_view>{way.to});
    for (std::string_view control : way.alsoHidden) EXPECT_FALSE(game.window.IsVisible(control)) << control;
    if (way.music) {
        EXPECT_TRUE(game.Playing(way.music->to));
        EXPECT_FALSE(game.Playing(way.music->from));
        EXPECT_EQ(game.music.State(way.music->from).position, CuePosition::Start);
        EXPECT_TRUE(game.Playing(Cue::EndingMusic));
    } else {
        EXPECT_EQ(PlayingCues(game), playingBefore);
    }
    EXPECT_EQ(game.window.TimerEnabled("Timer1"), way.timer == Timer::Started);
    // Black everywhere but in the kingdom, and there until the first tick.
    EXPECT_EQ(game.window.WindowColour(), colours::Black);
    EXPECT_EQ(game.form.State.EnemyRank, way.rank.value_or(9));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PlainWayTest, ::testing::ValuesIn(PlainWays()),
                         [](const auto& info) { return std::string(info.param.control); });

// The ways that a chance or the story guards, taken here by placing the
// hero; the town gate is opened by the quest, set directly.
const std::multimap<std::string_view, std::string_view>& GuardedWays() {
    static const std::multimap<std::string_view, std::string_view> ways{
        {"Panel4", "Panel5"},   {"Panel4", "Panel6"},   {"Panel9", "Panel10"},
        {"Panel9", "Panel11"},  {"Panel11", "Panel14"}, {"Panel17", "Panel18"},
        {"Panel18", "Panel24"}, {"Panel24", "Panel25"}, {"Panel19", "Panel20"},
        {"Panel20", "Panel21"}, {"Panel20", "Panel22"}, {"Panel29", "Panel31"},
        {"Panel31", "Panel32"}, {"Panel31", "Panel33"}, {"Panel33", "Panel34"},
    };
    return ways;
}

struct Step {
    std::string_view click;  // a control to click, or empty to place the hero
    std::string_view place;  // where the hero is placed, or arrives
};

void Replay(Game& game, const std::vector<Step>& path) {
    game.PlayToTavern();
    game.form.State.QuestAccepted = 1;
    for (const Step& step : path) {
        if (step.click.empty()) {
            PlaceHero(game, step.place);
        } else {
            game.form.Click(step.click);
        }
    }
}

// From the tavern, every click on a place's plain ways (and the town gate
// once the quest is taken) leaves exactly one place shown, the place's
// music alone playing, its colours and its enemies' rank; and every place
// that plain travel leads to is reached.
TEST(TravelWalkTest, FromTheTavernEveryPlainWayArrivesInOrder) {
    std::set<std::string_view> plainHandlers;
    std::set<std::string_view> plainTargets;
    for (const Way& way : PlainWays()) {
        plainHandlers.insert(way.control);
        plainTargets.insert(way.to);
    }
    plainHandlers.insert("Button7");

    std::map<std::string_view, std::vector<Step>> pathTo{{"Panel3", {}}};
    std::set<std::string_view> reachedByClick;
    std::queue<std::string_view> frontier;
    frontier.push("Panel3");
    while (!frontier.empty()) {
        const std::string_view here = frontier.front();
        frontier.pop();
        std::vector<Step> onward;
        Game probe;
        Replay(probe, pathTo[here]);
        for (int i = 0; i < probe.window.Count(); ++i) {
            const ControlLayout& design = probe.window.Design(i);
            if (design.parent == here && probe.Shown(design.name) && plainHandlers.contains(design.name)) {
                onward.push_back({design.name, {}});
            }
        }
        for (auto [it, end] = GuardedWays().equal_range(here); it != end; ++it) onward.push_back({{}, it->second});

        for (Step step : onward) {
            Game game;
            Replay(game, pathTo[here]);
            std::vector<Step> path = pathTo[here];
            if (!step.click.empty()) {
                SCOPED_TRACE(std::string(here) + " " + std::string(step.click));
                game.form.Click(step.click);
                const auto shown = ShownPlaces(game);
                ASSERT_EQ(shown.size(), 1u);
                step.place = *shown.begin();
                const Region& region = Places().at(step.place);
                EXPECT_EQ(PlayingCues(game), std::set<Cue>{region.music});
                EXPECT_EQ(game.form.State.EnemyRank, region.rank);
                EXPECT_EQ(game.window.TimerEnabled("Timer1"), region.kingdom);
                EXPECT_EQ(game.window.WindowColour(), colours::Black);
                reachedByClick.insert(step.place);
            }
            path.push_back(step);
            if (pathTo.emplace(step.place, path).second) frontier.push(step.place);
        }
    }
    EXPECT_EQ(pathTo.size(), Places().size());
    for (std::string_view target : plainTargets) EXPECT_TRUE(reachedByClick.contains(target)) << target;
    EXPECT_TRUE(reachedByClick.contains("Panel9"));  // through the open town gate
}

// The kingdom's colours stop at once, black, when the hero leaves, and go
// on from the next colour of the cycle when he comes back.
TEST(TravelWalkTest, TheKingdomsColoursPickUpWhereTheyStopped) {
    Game game;
    game.PlayToTavern();
    PlaceHero(game, "Panel24");
    for (int tick = 0; tick < 4; ++tick) game.form.Tick("Timer1");
    ASSERT_EQ(game.window.WindowColour(), colours::Yellow);

    game.form.Click("Button67");
    EXPECT_EQ(game.window.WindowColour(), colours::Black);
    game.form.Tick("Timer1");
    EXPECT_EQ(game.window.WindowColour(), colours::Black);

    PlaceHero(game, "Panel31");
    game.form.Click("Button87");
    EXPECT_TRUE(game.window.TimerEnabled("Timer1"));
    EXPECT_EQ(game.window.WindowColour(), colours::Black);
    game.form.Tick("Timer1");
    EXPECT_EQ(game.window.WindowColour(), colours::White);
    game.form.Tick("Timer1");
    EXPECT_EQ(game.window.WindowColour(), colours::Red);
}

// Leaving the spring or the ruins switches from the event music even when
// only the field's plays; the field's music then goes on unbroken.
TEST(TravelWalkTest, LeavingALandmarkKeepsTheFieldMusicPlaying) {
    for (auto [panel, exit] : {std::pair{"Panel15", "Button37"}, std::pair{"Panel16", "Button41"}}) {
        Game game;
        game.PlayToTavern();
        PlaceHero(game, panel);
        game.sound.calls.clear();
        game.form.Click(exit);
        EXPECT_TRUE(game.Playing(Cue::FieldMusic)) << exit;
        EXPECT_TRUE(game.sound.calls.empty()) << exit;
    }
}

}  // namespace
}  // namespace mistrada
