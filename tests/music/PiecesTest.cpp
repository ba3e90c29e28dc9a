#include <sstream>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/Cue.h"
#include "music/fluidsynth/FluidSynthBackend.h"

// The game's seven pieces, as built, played through to their ends.

namespace mistrada::test {
namespace {

namespace fs = std::filesystem;

struct PieceCase {
    Cue cue;
    double minSeconds;
    double maxSeconds;  // 0: no upper bound
};

class PieceTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PieceTest, IsAudibleAndLastsAsLongAsItShould) {
    const PieceCase& c = GetParam();
    const std::string file(InfoOf(c.cue).file);
    if (!fs::exists(kBuildDir / file)) {
        GTEST_SKIP() << file << " has not been built into " << kBuildDir
                     << " (its score music/" << fs::path(file).replace_extension(".abc").string()
                     << " is not written yet)";
    }

    std::ostringstream err;
    auto backend = MakeOffline(err, kBuildDir);
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(c.cue, file);
    ASSERT_TRUE(backend->IsOpen(c.cue)) << err.str();
    backend->Play(c.cue);

    // Rendered in steps until the back-end reports the end; a step of a
    // tenth of a second is fine enough for ranges given in seconds.
    const double limit = (c.maxSeconds > 0 ? c.maxSeconds : c.minSeconds * 4) + 5.0;
    const int step = FramesOf(*backend, 0.1);
    double energy = 0.0;
    int frames = 0;
    while (!backend->HasFinished(c.cue) && frames < FramesOf(*backend, limit)) {
        const Stereo chunk = RenderFrames(*backend, step);
        const double rms = Rms(chunk);
        energy += rms * rms * step;
        frames += step;
    }
    ASSERT_TRUE(backend->HasFinished(c.cue)) << file << " still playing after " << limit << " s";

    const double seconds = frames / backend->SampleRate();
    const double rms = std::sqrt(energy / frames);
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("rms", std::to_string(rms));
    EXPECT_GE(seconds, c.minSeconds) << file;
    if (c.maxSeconds > 0) {
        EXPECT_LE(seconds, c.maxSeconds) << file;
    }
    // Silence renders at about 1e-8; a single quiet note is about 1e-2.
    EXPECT_GT(rms, 3e-3) << file << " is nearly silent";
    EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceTest,
    ::testing::Values(PieceCase{Cue::TitleMusic, 30, 0}, PieceCase{Cue::GameOverMusic, 8, 15},
                      PieceCase{Cue::EventMusic, 3, 8}, PieceCase{Cue::TownMusic, 45, 0},
                      PieceCase{Cue::FieldMusic, 45, 0}, PieceCase{Cue::BattleMusic, 30, 0},
                      PieceCase{Cue::EndingMusic, 100, 0}),
    [](const auto& info) { return std::string(InfoOf(info.param.cue).name); });

}  // namespace
}  // namespace mistrada::test
