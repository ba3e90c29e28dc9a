// An ALSA device, where no sound server answers: the same deep queue.
#include <alsa/asoundlib.h>

#include <cerrno>

#include "music/fluidsynth/AudioOutput.h"

namespace mistrada {
namespace {

std::string AlsaError(int error) { return snd_strerror(error); }

class AlsaOutput final : public AudioOutput {
public:
    explicit AlsaOutput(const SoundOptions& options)
        : device_(options.audioDevice.empty() ? "default" : options.audioDevice),
          rate_(static_cast<unsigned>(options.sampleRate)) {}
    ~AlsaOutput() override { Close(); }

    std::string Open() override {
        Close();
        if (const int error = snd_pcm_open(&pcm_, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0); error < 0) {
            pcm_ = nullptr;
            return AlsaError(error);
        }
        const int error = snd_pcm_set_params(pcm_, SND_PCM_FORMAT_FLOAT, SND_PCM_ACCESS_RW_INTERLEAVED, 2, rate_,
                                             1, static_cast<unsigned>(kQueueSeconds * 1e6));
        if (error < 0) {
            Close();
            return AlsaError(error);
        }
        return {};
    }

    std::string Write(const float* interleaved, int frames) override {
        if (!pcm_) return "not open";
        while (frames > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_, interleaved, static_cast<snd_pcm_uframes_t>(frames));
            if (written == -EAGAIN) continue;
            if (written < 0) {
                // An underrun or a suspend is mended; anything else means
                // the device is gone.
                const int error = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
                if (error < 0) return AlsaError(error);
                continue;
            }
            interleaved += written * 2;
            frames -= static_cast<int>(written);
        }
        return {};
    }

    void Drop() override {
        if (!pcm_) return;
        snd_pcm_drop(pcm_);
        snd_pcm_prepare(pcm_);
    }

    void Close() override {
        if (pcm_) snd_pcm_close(pcm_);
        pcm_ = nullptr;
    }

private:
    std::string device_;
    unsigned rate_;
    snd_pcm_t* pcm_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeAlsaOutput(const SoundOptions& options) {
    return std::make_unique<AlsaOutput>(options);
}

}  // namespace mistrada
