// What recording a live game costs on top of each event: noting the clock
// readings, formatting the event's lines and handing them to the file in
// one write. The file is a real one, written and closed as the game does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "random/Clock.h"
#include "replay/Recorder.h"

namespace mistrada {
namespace {

std::filesystem::path BenchFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "record-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    return folder;
}

// A click whose handler reseeds once, recorded.
void BM_RecordClickWithClock(benchmark::State& state) {
    const auto folder = BenchFolder();
    ManualClock source{45'000'055};
    RecordingClock clock(source);
    RecordFile file(folder / "current.replay", folder / "previous.replay", std::cerr);
    Recorder recorder(file, clock);
    recorder.StartNew("# bench\n");
    for (auto _ : state) {
        recorder.Before();
        benchmark::DoNotOptimize(clock.MillisecondsSinceMidnight());
        recorder.After("click", "Label34");
    }
    if (!file.Open()) state.SkipWithError("the record could not be written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder / "current.replay"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordClickWithClock);

// A timer's tick that reads no clock: the commonest event of the credits
// and the phantom kingdom.
void BM_RecordTick(benchmark::State& state) {
    const auto folder = BenchFolder();
    ManualClock source;
    RecordingClock clock(source);
    RecordFile file(folder / "current.replay", folder / "previous.replay", std::cerr);
    Recorder recorder(file, clock);
    recorder.StartNew("# bench\n");
    for (auto _ : state) {
        recorder.Before();
        recorder.After("tick", "Timer1");
    }
    if (!file.Open()) state.SkipWithError("the record could not be written");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordTick);

}  // namespace
}  // namespace mistrada

BENCHMARK_MAIN();
