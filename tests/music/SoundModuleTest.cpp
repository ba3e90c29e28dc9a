#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/DeferredBackend.h"
#include "music/MusicCues.h"
#include "music/MusicFiles.h"
#include "music/SoundModule.h"

// The game loads its FluidSynth back-end as a module, from its sound thread.
// These run as the game does, linked without FluidSynth, beside the module
// the build made.

namespace mistrada::test {
namespace {

namespace fs = std::filesystem;

const fs::path kModule = SOUND_MODULE;
const fs::path kNoFactoryModule = NO_FACTORY_MODULE;

// Options that make the module answer at once and without a device: its
// soundfont is missing, which it tells in its own line.
SoundOptions WithoutSoundfont() {
    SoundOptions options;
    options.offline = true;
    options.playBaked = false;  // else the game's baked pieces need none
    options.soundfonts = {"/nonexistent/mistrada3-test.sf2"};
    return options;
}
const std::string kNoSoundfontLine =
    "mistrada3: no soundfont at /nonexistent/mistrada3-test.sf2, playing silently\n";

// Loads from `places` and expects a silent back-end the game can run on,
// told in exactly `line` and nothing on stderr.
void ExpectSilentWithLine(const std::vector<fs::path>& places, const std::string& line) {
    std::ostringstream err;
    ::testing::internal::CaptureStderr();
    auto backend = LoadSoundModule(WithoutSoundfont(), err, places);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<SilentBackend*>(backend.get()), nullptr);
    EXPECT_EQ(err.str(), line);
    MusicCues cues(*backend);
    cues.OpenAll();
    cues.PlayCue(Cue::TitleMusic);
    EXPECT_EQ(cues.Poll(), 0);
}

TEST(SoundModuleTest, AFolderWithoutTheModuleIsToldInOneLineAndPlaysSilently) {
    TempDir dir;
    const std::vector<fs::path> places = SoundModulePlaces(dir.Path() / "games");
    ExpectSilentWithLine(places, "mistrada3: cannot load the sound module " + (dir.Path() / "games" / "mistrada3-sound.so").string() +
                                     " or " + (dir.Path() / "lib" / "games" / "mistrada3" / "mistrada3-sound.so").string() +
                                     " (no such file), playing silently\n");
}

TEST(SoundModuleTest, AnUnknownGameFolderIsToldInOneLine) {
    EXPECT_TRUE(SoundModulePlaces({}).empty());
    ExpectSilentWithLine({}, "mistrada3: cannot load the sound module mistrada3-sound.so "
                             "(the game's own folder cannot be told), playing silently\n");
}

// Something other than a file where the module belongs is named for what
// it is; a module further on is still found.
struct NotAFileCase {
    const char* label;
    void (*make)(const fs::path&);
    const char* why;
};

class ModuleNotAFileTest : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(ModuleNotAFileTest, IsNamedForWhatItIs) {
    TempDir dir;
    const std::vector<fs::path> places = SoundModulePlaces(dir.Path() / "bin");
    fs::create_directories(places.front().parent_path());
    GetParam().make(places.front());
    ExpectSilentWithLine(places, "mistrada3: cannot load the sound module " + places.front().string() + " (" +
                                     GetParam().why + "), playing silently\n");

    std::ostringstream err;
    auto backend = LoadSoundModule(WithoutSoundfont(), err, {places.front(), kModule});
    EXPECT_EQ(err.str(), kNoSoundfontLine) << "the module beyond it is loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ModuleNotAFileTest,
    ::testing::Values(NotAFileCase{"Directory", [](const fs::path& p) { fs::create_directory(p); }, "is a directory"},
                      NotAFileCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                                   "is not a regular file"}),
    [](const auto& info) { return std::string(info.param.label); });

// A relative name would be searched for by the dynamic loader, in folders
// the environment names: it is never tried, even where it would be found.
TEST(SoundModuleTest, ARelativePlaceIsNeverTried) {
    const fs::path before = fs::current_path();
    fs::current_path(kModule.parent_path());
    ExpectSilentWithLine({kModule.filename()}, "mistrada3: cannot load the sound module mistrada3-sound.so "
                                               "(no such file), playing silently\n");
    fs::current_path(before);
}

// A module that is there but does not load stops the search: its reason is
// told, with its path named once.
struct BrokenModuleCase {
    const char* label;
    std::string bytes;       // written as the module; empty: the test module without a factory
    const char* reasonPart;  // in the dynamic loader's own words
};

class BrokenModuleTest : public ::testing::TestWithParam<BrokenModuleCase> {};

TEST_P(BrokenModuleTest, IsToldWithTheLoadersReasonAndPlaysSilently) {
    TempDir dir;
    fs::path module = kNoFactoryModule;
    if (!GetParam().bytes.empty()) {
        module = dir.Path() / "mistrada3-sound.so";
        std::ofstream(module, std::ios::binary) << GetParam().bytes;
    }
    std::ostringstream err;
    auto backend = LoadSoundModule(WithoutSoundfont(), err, {module, kModule});
    EXPECT_NE(dynamic_cast<SilentBackend*>(backend.get()), nullptr);

    const std::string said = err.str();
    const std::string opening = "mistrada3: cannot load the sound module " + module.string() + " (";
    const std::string ending = "), playing silently\n";
    ASSERT_EQ(CountLines(said), 1u) << said;
    EXPECT_EQ(said.rfind(opening, 0), 0u) << said;
    EXPECT_TRUE(said.ends_with(ending)) << said;
    const std::string reason = said.substr(opening.size(), said.size() - opening.size() - ending.size());
    EXPECT_NE(reason.find(GetParam().reasonPart), std::string::npos) << said;
    EXPECT_EQ(reason.find(module.string()), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BrokenModuleTest,
    ::testing::Values(BrokenModuleCase{"NotAnObjectFile", std::string(256, 'x'), "ELF"},
                      BrokenModuleCase{"WithoutTheFactory", "", "mistrada_make_sound_backend"}),
    [](const auto& info) { return std::string(info.param.label); });

// The module's factory runs with the game's options and stream: its own
// line about the missing soundfont comes through.
TEST(SoundModuleTest, TheModuleIsLoadedAndGivenTheOptionsAndStream) {
    std::ostringstream err;
    ::testing::internal::CaptureStderr();
    auto backend = LoadSoundModule(WithoutSoundfont(), err, {kModule});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(err.str(), kNoSoundfontLine);
}

// Offline with a real soundfont it is the FluidSynth back-end: it opens the
// pieces it finds and names where it looked for those it does not.
TEST(SoundModuleTest, TheModulesBackendOpensPiecesAndTellsOfMissingOnes) {
    SoundOptions options;
    options.offline = true;
    options.workDir = kFixtureDir;
    options.exeDir = kNowhere;
    std::ostringstream err;
    auto backend = LoadSoundModule(options, err, {kModule});
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(err.str(), "");

    backend->Open(Cue::TitleMusic, kShort);
    backend->Play(Cue::TitleMusic);
    EXPECT_FALSE(backend->HasFinished(Cue::TitleMusic));
    backend->Stop(Cue::TitleMusic);
    EXPECT_EQ(err.str(), "");
    backend->Open(Cue::FieldMusic, "nothere.mid");
    EXPECT_EQ(err.str().rfind("mistrada3: cannot find music file nothere.mid (looked for " +
                                  (kFixtureDir / "nothere.mid").string(), 0),
              0u)
        << err.str();
    EXPECT_EQ(CountLines(err.str()), 1u) << err.str();
}

// The whole way the game goes: on the sound thread, from beside the running
// program (this test stands beside the module, as the game does), through
// to a piece played to its end on ALSA's null device, which takes samples
// as fast as they come.
TEST(SoundModuleTest, TheGamesWayPlaysAPieceThroughFromBesideTheProgram) {
    ASSERT_EQ(SoundModulePlaces(ExecutableDir()).front(), kModule);
    const SoundOptions options = NullDeviceOptions();
    std::ostringstream err;
    std::unique_ptr<DeferredBackend> sound = HeldSoundModule(options, err);
    std::atomic<int> ends = 0;
    sound->SetEndListener([&ends] { ++ends; });
    sound->Open(Cue::TitleMusic, kShort);
    sound->Play(Cue::TitleMusic);
    sound->Start();  // as the game does once its first frame is drawn

    ASSERT_TRUE(sound->WaitUntilReady(10000)) << err.str();
    if (err.str().rfind("mistrada3: no audio device", 0) == 0) {
        GTEST_SKIP() << "ALSA's null device cannot be opened here: " << err.str();
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The end is told "soon after" the piece ends, from the sound's own
    // thread: a busy machine may let the test see the one before the other.
    while ((!sound->HasFinished(Cue::TitleMusic) || ends.load() == 0) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(sound->HasFinished(Cue::TitleMusic));
    EXPECT_GE(ends.load(), 1);
    EXPECT_EQ(err.str(), "");
    sound->SetEndListener({});
}

bool FluidSynthLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libfluidsynth") != std::string::npos) return true;
    }
    return false;
}

// With the game's own pieces, all baked, the module never loads FluidSynth
// (nor its soundfont); a player's own piece loads it, and is heard.
TEST(SoundModuleTest, FluidSynthIsLoadedOnlyForAPlayersOwnPiece) {
    if (!fs::exists(kBuildDir / "m1.ogg")) GTEST_SKIP() << "the pieces are not baked into " << kBuildDir;
    ASSERT_FALSE(FluidSynthLoaded()) << "this program links no FluidSynth";
    TempDir work;
    SoundOptions options;
    options.offline = true;
    options.workDir = work.Path();
    options.exeDir = kBuildDir;
    std::ostringstream err;
    auto backend = LoadSoundModule(options, err, {kModule});
    ASSERT_NE(backend, nullptr);
    for (const CueInfo& info : kCues) backend->Open(info.cue, std::string(info.file));
    for (const CueInfo& info : kCues) backend->Play(info.cue);
    // The runs are made on the back-end's own thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(FluidSynthLoaded());
    EXPECT_EQ(err.str(), "");

    fs::copy_file(kFixtureDir / kShort, work.Path() / "m1.mid");
    backend->Open(Cue::TitleMusic, "m1.mid");
    backend->Play(Cue::TitleMusic);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!FluidSynthLoaded() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(FluidSynthLoaded());
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace mistrada::test
