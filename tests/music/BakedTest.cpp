#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/Cue.h"
#include "music/fluidsynth/BakedPiece.h"
#include "music/fluidsynth/FluidSynthBackend.h"

// The pieces baked at build time: each plays for the very MIDI file it was
// made from and sounds as that file's live rendering; a player's own file
// is synthesised; a damaged recording silences its cue alone.

namespace mistrada::test {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<FluidSynthBackend> MakeGame(std::ostream& err, const fs::path& work, const fs::path& exe,
                                            bool playBaked) {
    SoundOptions options;
    options.offline = true;
    options.workDir = work;
    options.exeDir = exe;
    options.playBaked = playBaked;
    return FluidSynthBackend::Create(options, err);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pearson's correlation of the two renderings, both channels together.
double Correlation(const Stereo& a, const Stereo& b) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < std::min(a.Frames(), b.Frames()); ++i) {
        ab += double(a.left[i]) * b.left[i] + double(a.right[i]) * b.right[i];
        aa += double(a.left[i]) * a.left[i] + double(a.right[i]) * a.right[i];
        bb += double(b.left[i]) * b.left[i] + double(b.right[i]) * b.right[i];
    }
    return ab / std::sqrt(aa * bb);
}

bool BuiltPiece(Cue cue) {
    const fs::path midi = kBuildDir / std::string(InfoOf(cue).file);
    return fs::exists(midi) && fs::exists(fs::path(midi).replace_extension(".ogg"));
}

class BakedPieceTest : public ::testing::TestWithParam<Cue> {};

// Vorbis keeps what is heard, not the waveform: a piece decodes some 17-20
// dB above its coding noise, so samples cannot be compared. What a fault
// would change is kept to within a fraction of that: the loudness of every
// 50 ms (within 1 dB wherever the piece is above -60 dBFS; measured within
// 0.35 dB) and the waveform's correlation (at least 0.98; measured 0.99 and
// more). A piece off by one block, missing its reverb, baked from another
// file or at another gain fails both.
TEST_P(BakedPieceTest, SoundsAsItsLiveRenderingAtItsBakedGain) {
    const Cue cue = GetParam();
    if (!BuiltPiece(cue)) GTEST_SKIP() << "the pieces are not built into " << kBuildDir;
    const std::string file(InfoOf(cue).file);
    TempDir temp;
    const fs::path work = temp.Path();
    std::ostringstream err;
    auto live = MakeGame(err, work, kBuildDir, false);
    auto baked = MakeGame(err, work, kBuildDir, true);
    ASSERT_TRUE(live && baked) << err.str();
    live->Open(cue, file);
    baked->Open(cue, file);
    ASSERT_FALSE(live->IsBaked(cue));
    ASSERT_TRUE(baked->IsBaked(cue)) << err.str();
    live->Play(cue);
    baked->Play(cue);
    const double seconds = 8.0;
    const Stereo synthesised = Render(*live, seconds);
    Stereo heard = Render(*baked, seconds);

    std::string madeFrom;
    const auto piece = InspectBaked(fs::path(kBuildDir / file).replace_extension(".ogg"), 44100, madeFrom);
    ASSERT_TRUE(std::holds_alternative<BakedPiece>(piece));
    const double gain = std::pow(10.0, std::get<BakedPiece>(piece).gainDb / 20.0);
    for (std::size_t i = 0; i < heard.Frames(); ++i) {
        heard.left[i] = static_cast<float>(heard.left[i] / gain);
        heard.right[i] = static_cast<float>(heard.right[i] / gain);
    }
    EXPECT_GE(Correlation(synthesised, heard), 0.98);
    const std::size_t window = 2205;
    double worst = 0.0;
    for (std::size_t at = 0; at + window <= synthesised.Frames(); at += window) {
        const double expected = Rms(synthesised, at, at + window);
        if (expected < 1e-3) continue;
        worst = std::max(worst, std::abs(20 * std::log10(Rms(heard, at, at + window) / expected)));
    }
    RecordProperty("worst_envelope_db", std::to_string(worst));
    EXPECT_LE(worst, 1.0);
    EXPECT_FALSE(baked->Synthesising()) << "nothing needed a synthesizer";
    EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Pieces, BakedPieceTest,
                         ::testing::Values(Cue::TitleMusic, Cue::GameOverMusic, Cue::EventMusic, Cue::TownMusic,
                                           Cue::FieldMusic, Cue::BattleMusic, Cue::EndingMusic),
                         [](const auto& info) { return std::string(InfoOf(info.param).name); });

TEST(BakedChoiceTest, APlayersOwnFileIsSynthesisedWhileTheOthersStayBaked) {
    if (!BuiltPiece(Cue::TitleMusic)) GTEST_SKIP() << "the pieces are not built into " << kBuildDir;
    TempDir temp;
    const fs::path work = temp.Path();
    fs::copy_file(kFixtureDir / kShort, work / "m1.mid");
    std::ostringstream err;
    auto backend = MakeGame(err, work, kBuildDir, true);
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(Cue::TitleMusic, "m1.mid");
    backend->Open(Cue::GameOverMusic, "m2.mid");
    EXPECT_FALSE(backend->IsBaked(Cue::TitleMusic));
    EXPECT_TRUE(backend->IsBaked(Cue::GameOverMusic));
    backend->Play(Cue::TitleMusic);
    EXPECT_GT(Rms(Render(*backend, 0.3)), 1e-3) << "the player's own piece is heard";
    EXPECT_TRUE(backend->Synthesising());
    EXPECT_EQ(err.str(), "");
}

TEST(BakedChoiceTest, ACopyOfTheGamesOwnFileInTheWorkingFolderStaysBaked) {
    if (!BuiltPiece(Cue::TitleMusic)) GTEST_SKIP() << "the pieces are not built into " << kBuildDir;
    TempDir temp;
    const fs::path work = temp.Path();
    fs::copy_file(kBuildDir / "m1.mid", work / "m1.mid");
    std::ostringstream err;
    auto backend = MakeGame(err, work, kBuildDir, true);
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(Cue::TitleMusic, "m1.mid");
    EXPECT_TRUE(backend->IsBaked(Cue::TitleMusic));
    EXPECT_FALSE(backend->Synthesising());
}

// A piece of the game's own folder without its recording is synthesised,
// as every piece was before they were baked: the player still hears it.
TEST(BakedChoiceTest, APieceWithoutARecordingIsSynthesised) {
    if (!BuiltPiece(Cue::TitleMusic)) GTEST_SKIP() << "the pieces are not built into " << kBuildDir;
    TempDir root;
    const fs::path work = root.Path() / "work", game = root.Path() / "game";
    fs::create_directories(work);
    fs::create_directories(game);
    fs::copy_file(kBuildDir / "m1.mid", game / "m1.mid");
    std::ostringstream err;
    auto backend = MakeGame(err, work, game, true);
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(Cue::TitleMusic, "m1.mid");
    EXPECT_FALSE(backend->IsBaked(Cue::TitleMusic));
    backend->Play(Cue::TitleMusic);
    EXPECT_GT(Rms(Render(*backend, 1.0)), 1e-3);
    EXPECT_EQ(err.str(), "");
}

struct DamageCase {
    const char* label;
    std::string (*damage)(const std::string& good);
};

class DamagedRecordingTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecordingTest, IsToldInOneLineAndOnlyItsCueIsSilent) {
    if (!BuiltPiece(Cue::TitleMusic)) GTEST_SKIP() << "the pieces are not built into " << kBuildDir;
    TempDir root;
    const fs::path work = root.Path() / "work", game = root.Path() / "game";
    fs::create_directories(work);
    fs::create_directories(game);
    for (const char* name : {"m1.mid", "m2.mid", "m2.ogg"}) fs::copy_file(kBuildDir / name, game / name);
    WriteFile(game / "m1.ogg", GetParam().damage(ReadFile(kBuildDir / "m1.ogg")));
    std::ostringstream err;
    auto backend = MakeGame(err, work, game, true);
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(Cue::TitleMusic, "m1.mid");
    backend->Open(Cue::GameOverMusic, "m2.mid");
    EXPECT_EQ(CountLines(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find((game / "m1.ogg").string()), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("TitleMusic stays silent"), std::string::npos) << err.str();
    EXPECT_FALSE(backend->IsOpen(Cue::TitleMusic));

    backend->Play(Cue::TitleMusic);
    EXPECT_LT(Peak(Render(*backend, 0.5), 0, SIZE_MAX), kSilent);
    backend->Play(Cue::GameOverMusic);
    EXPECT_GT(Rms(Render(*backend, 1.0)), 1e-3) << "the other cue plays on";
    EXPECT_EQ(CountLines(err.str()), 1u) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedRecordingTest,
    ::testing::Values(DamageCase{"Empty", [](const std::string&) { return std::string(); }},
                      DamageCase{"NotOgg", [](const std::string&) { return std::string(4096, 'x'); }},
                      DamageCase{"CutInItsHeaders", [](const std::string& good) { return good.substr(0, 1500); }},
                      DamageCase{"HeadersOverwritten",
                                 [](const std::string& good) {
                                     std::string bad = good;
                                     for (std::size_t i = 100; i < 1200 && i < bad.size(); ++i) bad[i] ^= 0x5a;
                                     return bad;
                                 }}),
    [](const auto& info) { return std::string(info.param.label); });

// The table of play, stop, rewind, resume, repeat and end cases runs a
// second time with the test pieces baked (see CMakeLists.txt): there the
// pieces must really come from their recordings.
TEST(BakedChoiceTest, TheTestPiecesArePlayedTheWayThisRunAsks) {
    std::ostringstream err;
    auto backend = MakeOffline(err);
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(Cue::TitleMusic, kShort);
    backend->Open(Cue::FieldMusic, kHeld);
    EXPECT_EQ(backend->IsBaked(Cue::TitleMusic), kPlayingBaked);
    EXPECT_EQ(backend->IsBaked(Cue::FieldMusic), kPlayingBaked);
}

}  // namespace
}  // namespace mistrada::test
