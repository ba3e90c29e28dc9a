#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/MusicCues.h"
#include "music/fluidsynth/FluidSynthBackend.h"

// What the music costs: synthesizers only for cues that play, a device
// thread that sleeps while nothing sounds, an end that is told rather than
// polled for, and a shutdown that never waits for the device.

namespace mistrada::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// CPU time of the whole process, every thread included.
std::chrono::microseconds ProcessCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

std::chrono::microseconds CpuOver(std::chrono::milliseconds wall) {
    const auto before = ProcessCpu();
    std::this_thread::sleep_for(wall);
    return ProcessCpu() - before;
}

// ALSA's "null" device takes samples as fast as they come: a device thread
// that renders while nothing plays would spin a whole core on it.
std::unique_ptr<FluidSynthBackend> OnNullDevice(std::ostream& err) {
    return FluidSynthBackend::Create(NullDeviceOptions(), err);
}

TEST(EngineTest, TheEndIsToldOnceWhenThePieceReachesIt) {
    std::ostringstream err;
    auto backend = MakeOffline(err);
    ASSERT_NE(backend, nullptr) << err.str();
    int told = 0;
    bool finishedWhenTold = false;
    backend->SetEndListener([&] {
        ++told;
        finishedWhenTold = true;
    });
    backend->Open(Cue::TitleMusic, kShort);
    backend->Play(Cue::TitleMusic);

    const int step = FramesOf(*backend, 0.01);
    int rendered = 0;
    while (told == 0 && rendered < FramesOf(*backend, 5.0)) {
        EXPECT_FALSE(backend->HasFinished(Cue::TitleMusic));
        RenderFrames(*backend, step);
        rendered += step;
    }
    ASSERT_EQ(told, 1);
    EXPECT_TRUE(finishedWhenTold && backend->HasFinished(Cue::TitleMusic)) << "told before HasFinished says so";
    EXPECT_NEAR(rendered / backend->SampleRate(), 2.0, 0.1);

    Render(*backend, 3.0);  // the tail rings out; nothing more to tell
    EXPECT_EQ(told, 1);

    backend->Rewind(Cue::TitleMusic);
    backend->Play(Cue::TitleMusic);
    Render(*backend, 2.5);
    EXPECT_EQ(told, 2) << "each playing through is told";
}

TEST(EngineTest, OnlyCuesThatPlayHoldASynthesizer) {
    TempDir game;
    for (const auto& info : kCues) fs::copy_file(kFixtureDir / kShort, game.Path() / info.file);
    std::ostringstream err;
    auto backend = MakeOffline(err, game.Path());
    ASSERT_NE(backend, nullptr) << err.str();
    MusicCues cues(*backend);
    cues.OpenAll();
    EXPECT_EQ(backend->LiveRuns(), 0) << "opening costs no synthesizer";

    cues.PlayCue(Cue::TitleMusic);
    Render(*backend, 0.2);
    EXPECT_EQ(backend->LiveRuns(), 1);

    // The game's switch: the old cue fades out and its synthesizer goes.
    cues.SwitchMusic(Cue::TitleMusic, Cue::TownMusic);
    Render(*backend, 0.2);
    EXPECT_EQ(backend->LiveRuns(), 1);
    cues.SwitchMusic(Cue::TownMusic, Cue::BattleMusic);
    cues.SwitchMusic(Cue::BattleMusic, Cue::FieldMusic);
    Render(*backend, 0.2);
    EXPECT_EQ(backend->LiveRuns(), 1);

    cues.StopAll();
    cues.RewindCue(Cue::FieldMusic);
    Render(*backend, 0.2);
    EXPECT_EQ(backend->LiveRuns(), 0);
    EXPECT_EQ(err.str(), "");
}

TEST(EngineTest, TheDeviceThreadSleepsWhileNothingSounds) {
    std::ostringstream err;
    auto backend = OnNullDevice(err);
    if (!backend) GTEST_SKIP() << "ALSA's null device cannot be opened here: " << err.str();
    backend->Open(Cue::TitleMusic, kShort);
    std::this_thread::sleep_for(50ms);
    EXPECT_LT(CpuOver(500ms), 50ms) << "rendering with nothing to play";

    int told = 0;
    std::promise<void> ended;
    backend->SetEndListener([&] {
        if (++told == 1) ended.set_value();
    });
    backend->Play(Cue::TitleMusic);
    ASSERT_EQ(ended.get_future().wait_for(10s), std::future_status::ready) << "the piece never ended";

    // Its tail rings out (1.5 s of audio, rendered far faster), then rest.
    std::this_thread::sleep_for(300ms);
    EXPECT_LT(CpuOver(500ms), 50ms) << "still rendering after the piece died away";
    EXPECT_EQ(told, 1);

    backend->Rewind(Cue::TitleMusic);
    backend->Play(Cue::TitleMusic);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!backend->HasFinished(Cue::TitleMusic) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(backend->HasFinished(Cue::TitleMusic)) << "a sleeping device thread must wake for a cue";
    EXPECT_EQ(err.str(), "");
}

// A device that takes a little and then nothing more: ALSA's file plugin
// writing into a pipe that nobody reads. The device thread blocks in it.
TEST(EngineTest, ClosingDoesNotWaitForABlockedDevice) {
    TempDir dir;
    const fs::path pipe = dir.Path() / "device";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Held open and never read, for the rest of the process: a closed
    // reader would turn the blocked write into an error.
    static std::vector<int> readers;
    readers.push_back(open(pipe.c_str(), O_RDONLY | O_NONBLOCK));
    ASSERT_GE(readers.back(), 0);

    SoundOptions options;
    options.audioDriver = "alsa";
    options.audioDevice = "file:'" + pipe.string() + "',raw";
    options.workDir = kFixtureDir;
    options.exeDir = kNowhere;
    std::ostringstream err;
    auto backend = FluidSynthBackend::Create(options, err);
    if (!backend) GTEST_SKIP() << "ALSA's file plugin cannot be opened here: " << err.str();
    backend->Open(Cue::FieldMusic, kHeld);
    backend->Play(Cue::FieldMusic);
    std::this_thread::sleep_for(300ms);  // the pipe fills and the write blocks

    // Closed on a thread of its own, so a failing test does not hang too.
    auto took = std::make_shared<std::promise<std::chrono::steady_clock::duration>>();
    auto closing = took->get_future();
    std::thread([b = backend.release(), took] {
        const auto before = std::chrono::steady_clock::now();
        delete b;
        took->set_value(std::chrono::steady_clock::now() - before);
    }).detach();
    ASSERT_EQ(closing.wait_for(5s), std::future_status::ready) << "closing waits for the blocked device";
    EXPECT_LT(closing.get(), 100ms);
}

}  // namespace
}  // namespace mistrada::test
