// The desktop's sound server, through its own client library: one stream
// named after the game and a deep queue. The library's main loop runs on
// the music's own thread, inside Write, so a chunk of music costs no
// hand-over between threads: the thread sleeps until the server asks for
// more, about five times a second.
#include <pulse/pulseaudio.h>

#include <atomic>
#include <mutex>

#include "music/fluidsynth/AudioOutput.h"

namespace mistrada {
namespace {

constexpr const char* kGameName = "ミストラーダ3";
constexpr const char* kStreamName = "Music";
// The server asks for more once this much has been played, room for one
// hand-over of the music thread: few wake-ups, and a cue change never
// waits for them (see Interrupt).
constexpr double kRefillSeconds = 0.2;

class PulseOutput final : public AudioOutput {
public:
    explicit PulseOutput(const SoundOptions& options)
        : device_(options.audioDevice), rate_(static_cast<std::uint32_t>(options.sampleRate)) {}
    ~PulseOutput() override { Close(); }

    std::string Open() override {
        Close();
        pa_mainloop* loop = pa_mainloop_new();
        if (!loop) return "out of memory";
        {
            std::lock_guard lock(loopMutex_);
            loop_ = loop;
        }
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, kGameName);
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
        context_ = pa_context_new_with_proplist(pa_mainloop_get_api(loop_), kGameName, properties);
        pa_proplist_free(properties);
        if (!context_) return "out of memory";
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) return Why();
        if (std::string why = AwaitContext(); !why.empty()) return why;

        pa_sample_spec format{};
        format.format = PA_SAMPLE_FLOAT32NE;
        format.rate = rate_;
        format.channels = 2;
        const auto frameBytes = static_cast<std::uint32_t>(pa_frame_size(&format));
        const auto bytesOf = [&](double seconds) { return static_cast<std::uint32_t>(seconds * rate_) * frameBytes; };
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = bytesOf(kQueueSeconds);
        // Playing starts with the first chunk, so a new cue after a drop is
        // heard at once, not once the queue has filled again.
        attr.prebuf = bytesOf(0.01);
        attr.minreq = bytesOf(kRefillSeconds);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        stream_ = pa_stream_new(context_, kStreamName, &format, nullptr);
        if (!stream_) return Why();
        if (pa_stream_connect_playback(stream_, device_.empty() ? nullptr : device_.c_str(), &attr,
                                       PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
            return Why();
        }
        return AwaitStream();
    }

    std::string Write(const float* interleaved, int frames) override {
        if (!stream_) return "not connected";
        const auto bytes = static_cast<std::size_t>(frames) * 2 * sizeof(float);
        for (;;) {
            // A cue change: this chunk is of the queue about to be dropped.
            if (interrupted_.exchange(false)) return {};
            if (!Good()) return Why();
            const std::size_t room = pa_stream_writable_size(stream_);
            if (room == static_cast<std::size_t>(-1)) return Why();
            if (room >= bytes) break;
            if (pa_mainloop_iterate(loop_, 1, nullptr) < 0) return "the connection's loop failed";
        }
        if (pa_stream_write(stream_, interleaved, bytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) return Why();
        // Sent now, not when the next chunk waits for room.
        pa_mainloop_iterate(loop_, 0, nullptr);
        return {};
    }

    void Drop() override {
        interrupted_ = false;
        if (!stream_) return;
        pa_operation* flushing = pa_stream_flush(stream_, nullptr, nullptr);
        if (!flushing) return;
        while (pa_operation_get_state(flushing) == PA_OPERATION_RUNNING && Good() &&
               pa_mainloop_iterate(loop_, 1, nullptr) >= 0) {
        }
        pa_operation_unref(flushing);
    }

    void Interrupt() override {
        interrupted_ = true;
        std::lock_guard lock(loopMutex_);
        if (loop_) pa_mainloop_wakeup(loop_);
    }

    void Close() override {
        if (stream_) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        std::lock_guard lock(loopMutex_);
        if (loop_) pa_mainloop_free(loop_);
        loop_ = nullptr;
    }

private:
    bool Good() const {
        return PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) && PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
    }

    std::string Why() const {
        const int error = context_ ? pa_context_errno(context_) : PA_ERR_UNKNOWN;
        return pa_strerror(error == PA_OK ? PA_ERR_CONNECTIONTERMINATED : error);
    }

    std::string AwaitContext() {
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context_);
            if (state == PA_CONTEXT_READY) return {};
            if (!PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop_, 1, nullptr) < 0) return Why();
        }
    }

    std::string AwaitStream() {
        for (;;) {
            const pa_stream_state_t state = pa_stream_get_state(stream_);
            if (state == PA_STREAM_READY) return {};
            if (!PA_STREAM_IS_GOOD(state) || pa_mainloop_iterate(loop_, 1, nullptr) < 0) return Why();
        }
    }

    std::string device_;
    std::uint32_t rate_;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    // The loop is woken from other threads (Interrupt); it is made and
    // freed on the music's thread, under this lock.
    std::mutex loopMutex_;
    pa_mainloop* loop_ = nullptr;
    std::atomic<bool> interrupted_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> MakePulseOutput(const SoundOptions& options) {
    return std::make_unique<PulseOutput>(options);
}

}  // namespace mistrada
