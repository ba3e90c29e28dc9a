/*
 * Renders each built piece twice through offline FluidSynth backends, one loading the soundfont
 * cut down to the presets and keys the pieces play and one loading it whole, and requires the two
 * outputs to match sample for sample. Further tests check four more cases: a piece the cut does
 * not cover still matches the whole soundfont, the cut for all built pieces is under half the
 * file's size, CutSoundfont returns a reason string for inputs it cannot cut, and with no cue
 * files present nothing is cut. Tests whose built pieces are absent skip instead of failing.
 */
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/Cue.h"
#include "music/MidiPresets.h"
#include "music/fluidsynth/FluidSynthBackend.h"
#include "music/fluidsynth/SoundfontCut.h"

// The soundfont is loaded cut down to what the pieces play: the pieces must
// not hear the difference.

namespace mistrada::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The backends a test builds differ only in `cut`, so any difference in what they render comes
// from the cut. On failure the result is null and the reason is written to `err`.
std::unique_ptr<FluidSynthBackend> Offline(std::ostream& err, const fs::path& workDir, bool cut) {
    SoundOptions options;
    options.offline = true;
    options.workDir = workDir;
    options.exeDir = kNowhere;
    options.cutSoundfont = cut;
    options.playBaked = false;  // what the soundfont plays is compared
    return FluidSynthBackend::Create(options, err);
}

// Renders the cue's piece from `fileName` to its end (and a second more of its tail).
Stereo WholePiece(FluidSynthBackend& backend, Cue cue, const std::string& fileName) {
    backend.Open(cue, fileName);
    backend.Play(cue);
    Stereo all;
    // Half a second per round, 2 * 300 rounds: rendering stops after 300 seconds even if the piece
    // never reports that it has finished.
    const int step = FramesOf(backend, 0.5);
    for (int rounds = 0; rounds < 2 * 300 && !backend.HasFinished(cue); ++rounds) {
        all.Append(RenderFrames(backend, step));
    }
    // The extra second keeps the tail that still sounds after HasFinished turns true.
    all.Append(Render(backend, 1.0));
    return all;
}

class CutPieceTest : public ::testing::TestWithParam<Cue> {};

TEST_P(CutPieceTest, SoundsExactlyAsFromTheWholeSoundfont) {
    const std::string file(InfoOf(GetParam()).file);
    // Without the built piece there is nothing to compare, so the test is skipped, not failed.
    if (!fs::exists(kBuildDir / file)) GTEST_SKIP() << file << " has not been built";
    std::ostringstream err;
    auto cut = Offline(err, kBuildDir, true);
    auto whole = Offline(err, kBuildDir, false);
    ASSERT_NE(cut, nullptr) << err.str();
    ASSERT_NE(whole, nullptr) << err.str();
    // Checking both flags keeps the comparison from being between two whole soundfonts.
    ASSERT_TRUE(cut->SoundfontIsCut());
    ASSERT_FALSE(whole->SoundfontIsCut());

    const Stereo fromCut = WholePiece(*cut, GetParam(), file);
    const Stereo fromWhole = WholePiece(*whole, GetParam(), file);
    // Equal lengths mean both backends reported the end in the same round.
    ASSERT_EQ(fromCut.Frames(), fromWhole.Frames());
    // Two silent renders would compare equal, so the piece must be audible for the equality to
    // mean anything.
    EXPECT_GT(Rms(fromWhole), 3e-3) << file << " is nearly silent";
    // The tolerance is exactly zero: the cut must not change a single sample.
    EXPECT_EQ(MaxDiff(fromCut, 0, fromWhole, 0, fromWhole.Frames()), 0.0) << file;
    EXPECT_EQ(err.str(), "");
}

// Each instance is named from InfoOf(cue).name.
INSTANTIATE_TEST_SUITE_P(Pieces, CutPieceTest,
                         ::testing::Values(Cue::TitleMusic, Cue::GameOverMusic, Cue::EventMusic, Cue::TownMusic,
                                           Cue::FieldMusic, Cue::BattleMusic, Cue::EndingMusic),
                         [](const auto& info) { return std::string(InfoOf(info.param).name); });

TEST(SoundfontCutTest, APieceChangedSinceTheStartPlaysFromTheWholeSoundfont) {
    // The cut holds only the title piece's presets and keys; the test piece
    // opened afterwards plays others.
    const fs::path title = kBuildDir / InfoOf(Cue::TitleMusic).file;
    if (!fs::exists(title)) GTEST_SKIP() << title << " has not been built";
    const fs::path dir = fs::temp_directory_path() / "mistrada3-cut-test";
    fs::create_directories(dir);
    // Only the title piece is copied into the fresh directory, so the cut made when a backend is
    // created holds that piece's presets alone.
    fs::copy_file(title, dir / title.filename(), fs::copy_options::overwrite_existing);
    const std::string later = (kFixtureDir / kShort).string();
    // This precondition guarantees that the piece opened later plays presets or keys outside the
    // cut, so the fallback to the whole soundfont is what gets tested.
    ASSERT_FALSE(Covers(PresetsPlayed(ReadFile(title)), PresetsPlayed(ReadFile(later))));

    std::ostringstream err;
    auto cut = Offline(err, dir, true);
    auto whole = Offline(err, dir, false);
    ASSERT_NE(cut, nullptr) << err.str();
    ASSERT_TRUE(cut->SoundfontIsCut());
    // The GameOverMusic cue only gives kShort a slot to be opened under.
    const Stereo fromCut = WholePiece(*cut, Cue::GameOverMusic, later);
    const Stereo fromWhole = WholePiece(*whole, Cue::GameOverMusic, later);
    ASSERT_EQ(fromCut.Frames(), fromWhole.Frames());
    EXPECT_GT(Rms(fromWhole), 3e-3);
    EXPECT_EQ(MaxDiff(fromCut, 0, fromWhole, 0, fromWhole.Frames()), 0.0);
    EXPECT_EQ(err.str(), "");
    fs::remove_all(dir);
}

TEST(SoundfontCutTest, KeepsAFractionOfTheSoundfont) {
    const fs::path soundfont = DefaultSoundfonts().front();
    KeysByPreset keys;
    for (const auto& info : kCues) {
        // The keys of every built piece are merged into one map, the set a cut for the whole game
        // would keep.
        if (fs::exists(kBuildDir / info.file)) Merge(keys, PresetsPlayed(ReadFile(kBuildDir / info.file)));
    }
    if (keys.empty()) GTEST_SKIP() << "no pieces built";
    const auto cut = CutSoundfont(soundfont, keys);
    // The streamed message is evaluated only when the assertion fails, so std::get<std::string>
    // runs only when the result holds the reason.
    ASSERT_TRUE(std::holds_alternative<SoundfontView>(cut)) << std::get<std::string>(cut);
    EXPECT_LT(std::get<SoundfontView>(cut).Size(), fs::file_size(soundfont) / 2);
}

TEST(SoundfontCutTest, SaysWhyASoundfontCannotBeCut) {
    const fs::path soundfont = DefaultSoundfonts().front();
    // A file that exists but is not a soundfont.
    const fs::path notOne = kFixtureDir / kShort;
    const struct {
        const char* label;
        fs::path path;
        KeysByPreset keys;
        std::string why;
    } cases[] = {
        {"a bank it lacks", soundfont, {{{5, 0}, std::bitset<128>().set(60)}}, "it has no preset 5:0"},
        {"no soundfont at all", notOne, {{{0, 0}, std::bitset<128>().set(60)}}, "not a SoundFont 2 file"},
        {"no such file", kNowhere, {{{0, 0}, std::bitset<128>().set(60)}}, "not a SoundFont 2 file"},
    };
    for (const auto& c : cases) {
        const auto cut = CutSoundfont(c.path, c.keys);
        ASSERT_TRUE(std::holds_alternative<std::string>(cut)) << c.label;
        EXPECT_EQ(std::get<std::string>(cut), c.why) << c.label;
    }
}

TEST(SoundfontCutTest, WithoutThePiecesTheWholeSoundfontIsLoaded) {
    std::ostringstream err;
    SoundOptions options;
    options.offline = true;
    // The workDir holds the fixtures, not the built pieces.
    options.workDir = kFixtureDir;  // the test pieces: piano on bank 0
    options.exeDir = kNowhere;
    auto backend = FluidSynthBackend::Create(options, err);
    ASSERT_NE(backend, nullptr) << err.str();
    // No cue's file is among the fixtures: nothing to cut down to.
    EXPECT_FALSE(backend->SoundfontIsCut());
    // kShort is opened under the TitleMusic slot; without a cut it must still be heard.
    const Stereo played = WholePiece(*backend, Cue::TitleMusic, kShort);
    EXPECT_GT(Rms(played), 3e-3);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace mistrada::test
