// What one click costs: the handler and every change it makes to the window
// model, for the kinds of click a player makes most. Each benchmark repeats
// a short cycle of clicks that ends where it began, and reports the time
// per click. The last one plays the whole game through the replay driver.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "game/Unit1.h"
#include "music/MusicCues.h"
#include "random/Clock.h"
#include "replay/ReplayDriver.h"
#include "replay/StateDump.h"
#include "window/WindowModel.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

// A whole game on the window model, silent, standing in the tavern.
struct BenchGame {
    ManualClock clock{45'000'000};
    SilentBackend sound;
    MusicCues music{sound};
    WindowModel window{FormLayout()};
    TForm1 form{window, music, clock};

    BenchGame() {
        form.Create();
        for (auto control : {"Label3", "Panel1", "Panel1"}) form.Click(control);
    }

    // Moves the hero as the game's own ways would have left him.
    void StandOn(std::string_view panel) {
        window.HideControl("Panel3");
        window.ShowControl(panel);
    }
};

// The clicks of one cycle, repeated; the time is reported per click.
void Clicks(benchmark::State& state, BenchGame& game, std::initializer_list<std::string_view> cycle) {
    for (auto _ : state) {
        for (auto control : cycle) game.form.Click(control);
    }
    state.counters["per_click"] = benchmark::Counter(
        static_cast<double>(cycle.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Out of the tavern into Onion Town and back in: two plain moves.
void BM_TravelThereAndBack(benchmark::State& state) {
    BenchGame game;
    Clicks(state, game, {"Button3", "Button6"});
    if (!game.window.IsShown("Panel3")) state.SkipWithError("the moves did not lead back to the tavern");
}
BENCHMARK(BM_TravelThereAndBack);

// The tavern's master and the lamenting old man speak in turn: memo,
// portraits, a dialogue laid out and written each time.
void BM_Talk(benchmark::State& state) {
    BenchGame game;
    Clicks(state, game, {"Button1", "Button4"});
    if (!game.window.IsShown("Memo1")) state.SkipWithError("the master said nothing");
}
BENCHMARK(BM_Talk);

// A herb over the shop's counter. Before each purchase the herb is taken
// back and the shelf restocked (two visibility changes, timed with it), so
// every click is a whole purchase.
void BM_BuyHerb(benchmark::State& state) {
    BenchGame game;
    game.StandOn("Panel5");
    GameState& s = game.form.State;
    for (auto _ : state) {
        s.Money = 20;
        s.HerbCount = s.ItemCount = 0;
        game.window.HideControl("Label60");
        game.window.ShowControl("Label27");
        game.form.Click("Label27");
    }
    state.counters["per_click"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    if (s.HerbCount != 1 || s.Money != 0) state.SkipWithError("no herb was bought");
}
BENCHMARK(BM_BuyHerb);

// In a battle that never ends: "攻撃", then the message panel's step where
// the enemy replies and the menu comes back.
void BM_AttackAndEnemyReply(benchmark::State& state) {
    BenchGame game;
    game.StandOn("Panel9");
    game.music.SwitchMusic(Cue::TownMusic, Cue::FieldMusic);
    game.form.StartBattle("Panel9", Enemy{"ゾンビ", 4, "Image19"}, 1, "ゾンビが現れた！！");
    for (auto _ : state) {
        game.form.State.EnemyHP = 1'000'000;
        game.form.State.HP = game.form.State.MaxHP = 1'000'000;
        game.form.Click("Label34");
        game.form.Click("Panel13");
    }
    state.counters["per_click"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    if (!game.window.IsShown("Panel12")) state.SkipWithError("the battle did not go on");
}
BENCHMARK(BM_AttackAndEnemyReply);

// The window's creation alone: the layout read, the players opened,
// FormCreate run. Every replay pays it once.
void BM_CreateWindow(benchmark::State& state) {
    for (auto _ : state) {
        ManualClock clock;
        SilentBackend sound;
        MusicCues music{sound};
        WindowModel window{FormLayout()};
        TForm1 form{window, music, clock};
        form.Create();
        benchmark::DoNotOptimize(window.Count());
    }
}
BENCHMARK(BM_CreateWindow);

// Takes whatever is written and keeps none of it.
class Discard final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The complete play-through script, from the title to the credits' end,
// with its dumps written out and thrown away.
void BM_Playthrough(benchmark::State& state) {
    std::ifstream file(PLAYTHROUGH_SCRIPT);
    std::stringstream script;
    script << file.rdbuf();
    if (!file || script.str().empty()) {
        state.SkipWithError("no play-through script at " PLAYTHROUGH_SCRIPT);
        return;
    }
    Discard discard;
    std::ostream out(&discard);
    std::ostringstream err;
    for (auto _ : state) {
        std::istringstream in(script.str());
        ReplayDriver driver;
        if (driver.Run(in, out, err) != 0) {
            state.SkipWithError(("the script stopped: " + err.str()).c_str());
            break;
        }
    }
}
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond);

// One dump of the whole state, as the replay driver writes it, in the
// tavern with the status panel shown.
void BM_Dump(benchmark::State& state) {
    BenchGame game;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string line = DumpJson(game.form, game.window, game.music);
        bytes = line.size();
        benchmark::DoNotOptimize(line.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Dump)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mistrada

BENCHMARK_MAIN();
