// The desktop's sound server, through its own client library: one stream
// named after the game, a deep queue, and few wake-ups.
#include <pulse/error.h>
#include <pulse/simple.h>

#include "music/fluidsynth/AudioOutput.h"

namespace mistrada {
namespace {

constexpr const char* kGameName = "ミストラーダ3";
constexpr const char* kStreamName = "Music";

std::string PulseError(int error) { return pa_strerror(error); }

class PulseOutput final : public AudioOutput {
public:
    explicit PulseOutput(const SoundOptions& options)
        : device_(options.audioDevice), rate_(static_cast<std::uint32_t>(options.sampleRate)) {}
    ~PulseOutput() override { Close(); }

    std::string Open() override {
        Close();
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_FLOAT32NE;
        spec.rate = rate_;
        spec.channels = 2;
        const auto frameBytes = static_cast<std::uint32_t>(pa_frame_size(&spec));
        const auto bytesOf = [&](double seconds) {
            return static_cast<std::uint32_t>(seconds * rate_) * frameBytes;
        };
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = bytesOf(kQueueSeconds);
        // Playing starts with the first chunk, so a new cue after a drop is
        // heard at once, not once the queue has filled again.
        attr.prebuf = bytesOf(0.01);
        // The server asks for more every ~23 ms: few wake-ups, and a
        // waiting write returns soon enough to see a cue change.
        attr.minreq = bytesOf(0.023);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        int error = 0;
        stream_ = pa_simple_new(nullptr, kGameName, PA_STREAM_PLAYBACK, device_.empty() ? nullptr : device_.c_str(),
                                kStreamName, &spec, nullptr, &attr, &error);
        return stream_ ? std::string() : PulseError(error);
    }

    std::string Write(const float* interleaved, int frames) override {
        if (!stream_) return "not connected";
        int error = 0;
        const auto bytes = static_cast<std::size_t>(frames) * 2 * sizeof(float);
        if (pa_simple_write(stream_, interleaved, bytes, &error) < 0) return PulseError(error);
        return {};
    }

    void Drop() override {
        int error = 0;
        if (stream_) pa_simple_flush(stream_, &error);
    }

    void Close() override {
        if (stream_) pa_simple_free(stream_);
        stream_ = nullptr;
    }

private:
    std::string device_;
    std::uint32_t rate_;
    pa_simple* stream_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioOutput> MakePulseOutput(const SoundOptions& options) {
    return std::make_unique<PulseOutput>(options);
}

}  // namespace mistrada
