#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "MusicTestSupport.h"
#include "music/MusicCues.h"
#include "music/fluidsynth/FluidSynthBackend.h"

// Starting the music: with a soundfont and an audio device the pieces play
// on the driver's thread; without either, one line says so and the game goes
// on without music.

namespace mistrada::test {
namespace {

namespace fs = std::filesystem;

// The game keeps running on what it is given: the cue model works as ever.
void ExpectTheGameRunsOn(SoundBackend& backend) {
    MusicCues cues(backend);
    cues.OpenAll();
    cues.PlayCue(Cue::TitleMusic);
    cues.SwitchMusic(Cue::TitleMusic, Cue::FieldMusic);
    EXPECT_EQ(cues.Poll(), 0);
    EXPECT_TRUE(cues.State(Cue::FieldMusic).playing);
    cues.StopAll();
}

// Starts the music as the game does and expects it to fall back to silence
// with exactly one line on the game's stream, beginning with `opening`, and
// nothing printed by the libraries underneath. Returns the line.
std::string ExpectOneLineAndSilence(const SoundOptions& options, const std::string& opening) {
    std::ostringstream err;
    ::testing::internal::CaptureStderr();
    auto backend = MakeSoundBackend(options, err);
    const std::string stray = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(dynamic_cast<SilentBackend*>(backend.get()), nullptr);
    const std::string said = err.str();
    EXPECT_EQ(CountLines(said), 1u) << said;
    EXPECT_EQ(said.rfind(opening, 0), 0u) << said;
    EXPECT_NE(said.find("playing silently"), std::string::npos) << said;
    EXPECT_EQ(stray, "");
    ExpectTheGameRunsOn(*backend);
    return said;
}

TEST(StartUpTest, NoSoundfontIsToldInOneLineNamingWhereItLooked) {
    SoundOptions options;
    options.playBaked = false;  // the soundfont is what is tried here
    options.offline = true;
    options.soundfonts = {"/nonexistent/first.sf2", "/nonexistent/second.sf2"};
    std::ostringstream err;

    auto backend = MakeSoundBackend(options, err);

    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<SilentBackend*>(backend.get()), nullptr);
    EXPECT_EQ(err.str(),
              "mistrada3: no soundfont at /nonexistent/first.sf2 or /nonexistent/second.sf2, "
              "playing silently\n");
    ExpectTheGameRunsOn(*backend);
    EXPECT_EQ(CountLines(err.str()), 1u);
}

TEST(StartUpTest, TheFirstSoundfontFoundIsTheOneLoaded) {
    SoundOptions options;
    options.playBaked = false;  // the soundfont is what is tried here
    options.offline = true;
    options.soundfonts = {"/nonexistent/first.sf2", DefaultSoundfonts().front()};
    std::ostringstream err;
    auto backend = FluidSynthBackend::Create(options, err);
    ASSERT_NE(backend, nullptr) << err.str();
    EXPECT_EQ(backend->Soundfont(), DefaultSoundfonts().front());
    EXPECT_EQ(err.str(), "");
}

struct BrokenSoundfontCase {
    const char* label;
    std::string bytes;
};

class BrokenSoundfontTest : public ::testing::TestWithParam<BrokenSoundfontCase> {};

TEST_P(BrokenSoundfontTest, IsToldInOneLineAndNothingElseIsPrinted) {
    TempDir dir;
    const fs::path broken = dir.Path() / "broken.sf2";
    std::ofstream(broken, std::ios::binary) << GetParam().bytes;
    SoundOptions options;
    options.playBaked = false;  // the soundfont is what is tried here
    options.offline = true;
    options.soundfonts = {broken};
    ExpectOneLineAndSilence(options, "mistrada3: cannot load soundfont " + broken.string());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSoundfontTest,
    ::testing::Values(BrokenSoundfontCase{"NotASoundfont", "not a soundfont at all"},
                      BrokenSoundfontCase{"CutShort",
                                          std::string("RIFF\x10\0\0\0sfbkLIST\0\0\0\0", 20)},
                      BrokenSoundfontCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Something other than a file where a soundfont was looked for is told as
// what it is, never opened (a FIFO would hold the sound thread), and passed
// over for the next candidate.
struct NotAFileCase {
    const char* label;
    void (*make)(const fs::path&);
    const char* why;
};

class SoundfontNotAFileTest : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(SoundfontNotAFileTest, IsToldForWhatItIsAndPassedOver) {
    TempDir dir;
    const fs::path odd = dir.Path() / "TimGM6mb.sf2";
    GetParam().make(odd);
    SoundOptions options;
    options.playBaked = false;  // the soundfont is what is tried here
    options.offline = true;
    options.soundfonts = {odd};
    const std::string said = ExpectOneLineAndSilence(options, "mistrada3: cannot load soundfont ");
    EXPECT_EQ(said, "mistrada3: cannot load soundfont " + odd.string() + " (" + GetParam().why +
                        "), playing silently\n");

    options.soundfonts = {odd, DefaultSoundfonts().front()};
    std::ostringstream err;
    auto backend = FluidSynthBackend::Create(options, err);
    ASSERT_NE(backend, nullptr) << err.str();
    EXPECT_EQ(err.str(), "mistrada3: cannot load soundfont " + odd.string() + " (" + GetParam().why + "), using " +
                             DefaultSoundfonts().front().string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SoundfontNotAFileTest,
    ::testing::Values(NotAFileCase{"Directory", [](const fs::path& p) { fs::create_directory(p); }, "is a directory"},
                      NotAFileCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                                   "is not a regular file"}),
    [](const auto& info) { return std::string(info.param.label); });

// A damaged soundfont is passed over for the next candidate, and the
// player is told in one line which one was skipped.
TEST(StartUpTest, ABrokenSoundfontIsPassedOverForTheNext) {
    TempDir dir;
    const fs::path broken = dir.Path() / "broken.sf2";
    std::ofstream(broken, std::ios::binary) << "not a soundfont at all";
    SoundOptions options;
    options.playBaked = false;  // the soundfont is what is tried here
    options.offline = true;
    options.soundfonts = {broken, "/nonexistent/missing.sf2", DefaultSoundfonts().front()};
    std::ostringstream err;
    ::testing::internal::CaptureStderr();
    auto backend = FluidSynthBackend::Create(options, err);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    ASSERT_NE(backend, nullptr) << err.str();
    EXPECT_EQ(backend->Soundfont(), DefaultSoundfonts().front());
    EXPECT_EQ(err.str(), "mistrada3: cannot load soundfont " + broken.string() + " (not a SoundFont file), using " +
                             DefaultSoundfonts().front().string() + "\n");
}

TEST(StartUpTest, WhenEverySoundfontIsBrokenEachIsNamedInOneLine) {
    TempDir dir;
    const fs::path first = dir.Path() / "first.sf2";
    const fs::path second = dir.Path() / "second.sf2";
    std::ofstream(first, std::ios::binary) << "";
    std::ofstream(second, std::ios::binary) << "RIFF";
    SoundOptions options;
    options.playBaked = false;  // the soundfont is what is tried here
    options.offline = true;
    options.soundfonts = {first, second};
    const std::string said = ExpectOneLineAndSilence(options, "mistrada3: cannot load soundfont " + first.string() + " (");
    EXPECT_NE(said.find(") or " + second.string() + " ("), std::string::npos) << said;
}

struct DeviceCase {
    const char* label;
    const char* driver;
    const char* device;
};

class NoDeviceTest : public ::testing::TestWithParam<DeviceCase> {};

// Whatever the machine has, these never open: the game must say so in one
// line, and neither FluidSynth nor ALSA may add lines of their own.
TEST_P(NoDeviceTest, IsToldInOneLineAndTheGamePlaysSilently) {
    SoundOptions options;
    options.playBaked = false;  // the soundfont is what is tried here
    options.audioDriver = GetParam().driver;
    options.audioDevice = GetParam().device;
    const std::string said = ExpectOneLineAndSilence(options, "mistrada3: no audio device, playing silently (");
    EXPECT_NE(said.find(GetParam().driver), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, NoDeviceTest,
    ::testing::Values(DeviceCase{"AlsaDeviceThatDoesNotExist", "alsa", "mistrada3_no_such_device"},
                      DeviceCase{"DriverThatDoesNotExist", "mistrada3-no-such-driver", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// CI and most test machines have no sound card; where one exists this
// shows which of the two outcomes the game took.
TEST(StartUpTest, TheDefaultDriversEitherPlayOrSayWhyNot) {
    std::ostringstream err;
    SoundOptions options;
    options.playBaked = false;
    auto backend = MakeSoundBackend(options, err);
    ASSERT_NE(backend, nullptr);
    if (dynamic_cast<SilentBackend*>(backend.get())) {
        EXPECT_EQ(err.str().rfind("mistrada3: no audio device, playing silently (pulseaudio: ", 0), 0u)
            << err.str();
        EXPECT_EQ(CountLines(err.str()), 1u) << err.str();
    } else {
        EXPECT_EQ(err.str(), "");
    }
    ExpectTheGameRunsOn(*backend);
}

// Waits, as the window's timer would, for the driver thread to finish the piece.
bool FinishesWithin(SoundBackend& backend, Cue cue, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (backend.HasFinished(cue)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return backend.HasFinished(cue);
}

// ALSA's "null" device swallows samples as fast as they come, so the driver
// thread runs the pieces faster than real time on any machine.
TEST(StartUpTest, WithAnAudioDriverThePiecesMoveOnByThemselves) {
    const SoundOptions options = NullDeviceOptions();
    std::ostringstream err;
    auto backend = FluidSynthBackend::Create(options, err);
    if (!backend) GTEST_SKIP() << "ALSA's null device cannot be opened here: " << err.str();

    backend->Open(Cue::TitleMusic, kShort);
    backend->Play(Cue::TitleMusic);
    backend->Stop(Cue::TitleMusic);
    // The null device plays seconds in milliseconds, so a test thread held
    // up between the two calls may let the piece play on before the stop;
    // from the stop on it must stay where it is.
    const bool finishedAtStop = backend->HasFinished(Cue::TitleMusic);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(backend->HasFinished(Cue::TitleMusic), finishedAtStop) << "a stopped piece moved on";

    backend->Play(Cue::TitleMusic);
    EXPECT_TRUE(FinishesWithin(*backend, Cue::TitleMusic, std::chrono::seconds(10)));

    backend->Rewind(Cue::TitleMusic);
    EXPECT_FALSE(backend->HasFinished(Cue::TitleMusic));
    backend->Play(Cue::TitleMusic);
    EXPECT_TRUE(FinishesWithin(*backend, Cue::TitleMusic, std::chrono::seconds(10)));
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace mistrada::test
