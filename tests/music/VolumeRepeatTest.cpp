#include <sstream>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/MusicCues.h"
#include "music/fluidsynth/FluidSynthBackend.h"

// The player's own comforts: the music's volume and mute, heard at once
// without disturbing the pieces, and pieces that start again at their end.

namespace mistrada::test {
namespace {

// The held chords played from the start, with the volume changed to `gain`
// after `at` seconds; `seconds` in all.
Stereo HeldWithGainAt(float gain, double at, double seconds) {
    std::ostringstream err;
    auto backend = MakeOffline(err);
    EXPECT_NE(backend, nullptr) << err.str();
    if (!backend) return {};
    backend->Open(Cue::FieldMusic, kHeld);
    backend->Play(Cue::FieldMusic);
    Stereo heard = Render(*backend, at);
    backend->SetGain(gain);
    heard.Append(Render(*backend, seconds - at));
    return heard;
}

struct GainCase {
    const char* label;
    float asked;
    float heard;  // the factor the music is heard at
};

class GainTest : public ::testing::TestWithParam<GainCase> {};

// Once the short glide is over, every sample is the full-volume sample
// times the volume: the synthesizer itself renders exactly as before.
TEST_P(GainTest, TheMixIsScaledAtOnceAndNothingElseChanges) {
    const Stereo full = HeldWithGainAt(1.0f, 1.0, 2.0);
    const Stereo scaled = HeldWithGainAt(GetParam().asked, 1.0, 2.0);
    ASSERT_EQ(full.Frames(), scaled.Frames());
    const std::size_t change = full.Frames() / 2;
    EXPECT_LT(MaxDiff(full, 0, scaled, 0, change), kSame) << "before the change";

    const std::size_t settled = change + 441;  // 10 ms: the glide is 5 ms
    Stereo expected;
    for (std::size_t i = settled; i < full.Frames(); ++i) {
        expected.left.push_back(full.left[i] * GetParam().heard);
        expected.right.push_back(full.right[i] * GetParam().heard);
    }
    EXPECT_LT(MaxDiff(scaled, settled, expected, 0, expected.Frames()), kSame);
    ASSERT_GT(Rms(full, settled, full.Frames()), 1e-3) << "the chords were held";
}

INSTANTIATE_TEST_SUITE_P(Volumes, GainTest,
                         ::testing::Values(GainCase{"Half", 0.5f, 0.5f}, GainCase{"Tenth", 0.1f, 0.1f},
                                           GainCase{"Muted", 0.0f, 0.0f}, GainCase{"AboveFull", 2.0f, 1.0f},
                                           GainCase{"BelowSilent", -1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(GainTest, AChangeGlidesInsteadOfClicking) {
    const Stereo full = HeldWithGainAt(1.0f, 1.0, 1.1);
    const Stereo muted = HeldWithGainAt(0.0f, 1.0, 1.1);
    const std::size_t change = static_cast<std::size_t>(44100);
    // The first muted frame is still almost as loud as before.
    EXPECT_NEAR(muted.left[change], full.left[change], std::abs(full.left[change]) * 0.01 + 1e-6);
}

// Muted from the middle of the piece, then turned up: the piece has gone
// on meanwhile, exactly as if it had been heard throughout.
TEST(GainTest, UnmutingBringsThePieceBackWhereItWouldBe) {
    std::ostringstream err;
    auto backend = MakeOffline(err);
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(Cue::TitleMusic, kShort);
    backend->Play(Cue::TitleMusic);
    Stereo heard = Render(*backend, 0.6);
    backend->SetGain(0.0f);
    const Stereo silent = Render(*backend, 0.6);
    backend->SetGain(1.0f);
    heard.Append(silent);
    heard.Append(Render(*backend, 0.6));

    EXPECT_LT(Peak(silent, 441, SIZE_MAX), kSilent) << "muted";
    std::ostringstream err2;
    auto reference = MakeOffline(err2);
    reference->Open(Cue::TitleMusic, kShort);
    reference->Play(Cue::TitleMusic);
    const Stereo throughout = Render(*reference, 1.8);
    const std::size_t back = static_cast<std::size_t>(FramesOf(*backend, 1.2)) + 441;
    EXPECT_LT(MaxDiff(heard, back, throughout, back, throughout.Frames() - back), kSame);
    EXPECT_GT(Rms(heard, back, heard.Frames()), 1e-3) << "the piece is heard again";
}

// The short piece (two seconds) under the cue model, over seven seconds.
struct RepeatCase {
    const char* label;
    bool repeat;
};

class RepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatTest, APieceStartsAgainAtItsEndOnlyWhenAsked) {
    std::ostringstream err;
    auto backend = MakeOffline(err);
    ASSERT_NE(backend, nullptr) << err.str();
    int told = 0;
    backend->SetEndListener([&told] { ++told; });
    backend->SetRepeat(GetParam().repeat);
    MusicCues cues(*backend);
    backend->Open(Cue::TitleMusic, kShort);
    cues.PlayCue(Cue::TitleMusic);

    Stereo heard;
    const int step = FramesOf(*backend, 0.05);
    while (heard.Frames() < static_cast<std::size_t>(FramesOf(*backend, 7.0))) {
        heard.Append(RenderFrames(*backend, step));
        cues.Poll();
    }
    // The cue model learns of the end either way, as the game believes.
    EXPECT_EQ(cues.State(Cue::TitleMusic).position, CuePosition::End);
    EXPECT_GE(told, 1);

    const double later = Rms(heard, FramesOf(*backend, 4.0), FramesOf(*backend, 5.5));
    if (GetParam().repeat) {
        EXPECT_GT(later, 1e-3) << "the piece played again";
        // From the start: the second playing sounds like the first.
        // The second playing begins with the first sound after a stretch of
        // silence (the first one's tail has died away by then).
        const std::size_t quiet = FramesOf(*backend, 0.3);
        std::size_t restart = FramesOf(*backend, 2.0);
        std::size_t silentSince = restart;
        for (; restart < heard.Frames(); ++restart) {
            if (Peak(heard, restart, restart + 1) <= kSilent) continue;
            if (restart - silentSince >= quiet) break;
            silentSince = restart + 1;
        }
        ASSERT_LT(restart, heard.Frames());
        std::ostringstream err2;
        auto reference = MakeOffline(err2);
        reference->Open(Cue::TitleMusic, kShort);
        reference->Play(Cue::TitleMusic);
        const Stereo once = Render(*reference, 1.0);
        std::size_t onset = 0;
        while (onset < once.Frames() && Peak(once, onset, onset + 1) <= kSilent) ++onset;
        EXPECT_LT(MaxDiff(heard, restart, once, onset, FramesOf(*backend, 0.5)), kSame);
    } else {
        EXPECT_LT(later, kSilent) << "it started over without being asked";
    }
}

INSTANTIATE_TEST_SUITE_P(Both, RepeatTest,
                         ::testing::Values(RepeatCase{"Off", false}, RepeatCase{"On", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The game rewinds a cue to leave it: the loop ends there, and a play
// after it is a first playing again.
TEST(RepeatTest, RewindEndsTheLoop) {
    std::ostringstream err;
    auto backend = MakeOffline(err);
    ASSERT_NE(backend, nullptr) << err.str();
    backend->SetRepeat(true);
    backend->Open(Cue::TitleMusic, kShort);
    backend->Play(Cue::TitleMusic);
    Render(*backend, 4.5);
    ASSERT_TRUE(backend->HasFinished(Cue::TitleMusic)) << "the end stays told while it loops";
    backend->Stop(Cue::TitleMusic);
    backend->Rewind(Cue::TitleMusic);
    EXPECT_FALSE(backend->HasFinished(Cue::TitleMusic));
    const Stereo after = Render(*backend, 3.0);
    EXPECT_LT(Peak(after, 441, SIZE_MAX), kSilent);
}

}  // namespace
}  // namespace mistrada::test
