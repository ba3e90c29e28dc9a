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
#include "record/RecordFile.h"
#include "replay/Recorder.h"

namespace mistrada {
namespace {

std::filesystem::path BenchFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "record-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    return folder;
}

// A recorder writing a real file in a folder of its own, gone afterwards.
struct LiveRecord {
    explicit LiveRecord(std::uint32_t clockStart)
        : folder(BenchFolder()),
          source{clockStart},
          clock(source),
          file(folder / "current.replay", folder / "previous.replay", std::cerr),
          recorder(file, clock) {
        recorder.StartNew("# bench\n");
    }
    ~LiveRecord() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    ManualClock source;
    RecordingClock clock;
    RecordFile file;
    Recorder recorder;
};

// A click whose handler reseeds once, recorded.
void BM_RecordClickWithClock(benchmark::State& state) {
    LiveRecord live(45'000'055);
    for (auto _ : state) {
        live.recorder.Before();
        benchmark::DoNotOptimize(live.clock.MillisecondsSinceMidnight());
        live.recorder.After("click", "Label34");
    }
    if (!live.file.Open()) state.SkipWithError("the record could not be written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(live.folder / "current.replay"));
}
BENCHMARK(BM_RecordClickWithClock);

// A timer's tick that reads no clock: the commonest event of the credits
// and the phantom kingdom.
void BM_RecordTick(benchmark::State& state) {
    LiveRecord live(0);
    for (auto _ : state) {
        live.recorder.Before();
        live.recorder.After("tick", "Timer1");
    }
    if (!live.file.Open()) state.SkipWithError("the record could not be written");
}
BENCHMARK(BM_RecordTick);

}  // namespace
}  // namespace mistrada

BENCHMARK_MAIN();
