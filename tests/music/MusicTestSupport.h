#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "music/fluidsynth/FluidSynthBackend.h"

namespace mistrada::test {

// Set for the run that plays the test pieces from their baked recordings
// (see CMakeLists.txt), whose folder then stands in for the fixtures'.
inline const bool kPlayingBaked = std::getenv("MISTRADA_TEST_PLAY_BAKED") != nullptr;
inline const std::filesystem::path kFixtureDir = kPlayingBaked ? MUSIC_BAKED_FIXTURE_DIR : MUSIC_FIXTURE_DIR;
inline const std::filesystem::path kBuildDir = MUSIC_BUILD_DIR;
// A folder that is never there, so no test finds files beside its own binary.
inline const std::filesystem::path kNowhere = "/nonexistent/mistrada3-test";

// The test pieces (see fixtures/): a two-second piano line with a note
// every half second, and six seconds of held organ chords.
inline constexpr const char* kShort = "short.mid";
inline constexpr const char* kHeld = "held.mid";

struct Stereo {
    std::vector<float> left, right;
    std::size_t Frames() const { return left.size(); }
    void Append(const Stereo& more) {
        left.insert(left.end(), more.left.begin(), more.left.end());
        right.insert(right.end(), more.right.begin(), more.right.end());
    }
};

// ALSA's "null" device takes samples as fast as they come, so a driver
// thread moves the pieces on faster than real time on any machine; the
// test pieces are found in the fixtures only.
inline SoundOptions NullDeviceOptions() {
    SoundOptions options;
    options.audioDriver = "alsa";
    options.audioDevice = "null";
    options.workDir = kFixtureDir;
    options.exeDir = kNowhere;
    return options;
}

inline std::unique_ptr<FluidSynthBackend> MakeOffline(
    std::ostream& err, const std::filesystem::path& workDir = kFixtureDir,
    const std::filesystem::path& exeDir = kNowhere) {
    SoundOptions options;
    options.offline = true;
    options.workDir = workDir;
    options.exeDir = exeDir;
    return FluidSynthBackend::Create(options, err);
}

inline int FramesOf(const FluidSynthBackend& backend, double seconds) {
    return static_cast<int>(std::lround(seconds * backend.SampleRate()));
}

inline Stereo RenderFrames(FluidSynthBackend& backend, int frames) {
    Stereo out;
    out.left.resize(static_cast<std::size_t>(frames));
    out.right.resize(static_cast<std::size_t>(frames));
    backend.Render(frames, out.left.data(), out.right.data());
    return out;
}

inline Stereo Render(FluidSynthBackend& backend, double seconds) {
    return RenderFrames(backend, FramesOf(backend, seconds));
}

// Root mean square of both channels over [from, to) frames.
inline double Rms(const Stereo& audio, std::size_t from, std::size_t to) {
    to = std::min(to, audio.Frames());
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += double(audio.left[i]) * audio.left[i] + double(audio.right[i]) * audio.right[i];
    }
    return std::sqrt(sum / double(2 * (to - from)));
}

inline double Rms(const Stereo& audio) { return Rms(audio, 0, audio.Frames()); }

inline double Peak(const Stereo& audio, std::size_t from, std::size_t to) {
    double peak = 0.0;
    for (std::size_t i = from; i < std::min(to, audio.Frames()); ++i) {
        peak = std::max({peak, double(std::fabs(audio.left[i])), double(std::fabs(audio.right[i]))});
    }
    return peak;
}

// The largest sample difference between a[aFrom..] and b[bFrom..] over n frames.
inline double MaxDiff(const Stereo& a, std::size_t aFrom, const Stereo& b, std::size_t bFrom,
                      std::size_t n) {
    double diff = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        diff = std::max({diff, double(std::fabs(a.left[aFrom + i] - b.left[bFrom + i])),
                         double(std::fabs(a.right[aFrom + i] - b.right[bFrom + i]))});
    }
    return diff;
}

// A rendering counts as the same when no sample differs audibly; the
// back-end is deterministic, so in practice they are identical.
inline constexpr double kSame = 1e-6;
// Comfortably above FluidSynth's idle noise floor (about 1e-8), far below
// any note (about 1e-2).
inline constexpr double kSilent = 1e-5;

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("mistrada3-") + test->test_suite_name() + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::size_t CountLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace mistrada::test
