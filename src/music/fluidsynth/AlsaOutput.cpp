// An ALSA device, where no sound server answers: the same deep queue.
// ALSA is loaded only then: with a sound server, as on nearly every
// desktop, its library would cost some 300 KB for nothing. ALSA's header
// gives the types and names; nothing here links to ALSA.
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cerrno>
#include <mutex>

#include "music/fluidsynth/AudioOutput.h"
#include "music/fluidsynth/LibraryMessages.h"

namespace mistrada {
namespace {

constexpr const char* kAlsaLibrary = "libasound.so.2";

#define MISTRADA_ALSA_CALLS(X)                                                                            \
    X(snd_pcm_open) X(snd_pcm_set_params) X(snd_pcm_writei) X(snd_pcm_recover) X(snd_pcm_drop)           \
    X(snd_pcm_prepare) X(snd_pcm_close) X(snd_strerror)

// ALSA's calls, found once; never unloaded, as a device's plug-ins may
// leave threads of their own behind.
struct Alsa {
#define MISTRADA_ALSA_MEMBER(name) decltype(&::name) name = nullptr;
    MISTRADA_ALSA_CALLS(MISTRADA_ALSA_MEMBER)
#undef MISTRADA_ALSA_MEMBER
    std::string why;  // empty once every call is there
};

const Alsa& LoadedAlsa() {
    static Alsa alsa;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* error = dlerror();
            alsa.why = error ? error : kAlsaLibrary;
            return;
        }
#define MISTRADA_ALSA_FIND(name)                                                   \
    alsa.name = reinterpret_cast<decltype(alsa.name)>(dlsym(library, #name)); \
    if (!alsa.name && alsa.why.empty()) alsa.why = std::string(kAlsaLibrary) + " has no " #name;
        MISTRADA_ALSA_CALLS(MISTRADA_ALSA_FIND)
#undef MISTRADA_ALSA_FIND
        QuietAlsa(library);
    });
    return alsa;
}

std::string AlsaError(int error) { return LoadedAlsa().snd_strerror(error); }

class AlsaOutput final : public AudioOutput {
public:
    explicit AlsaOutput(const SoundOptions& options)
        : device_(options.audioDevice.empty() ? "default" : options.audioDevice),
          rate_(static_cast<unsigned>(options.sampleRate)) {}
    ~AlsaOutput() override { Close(); }

    std::string Open() override {
        Close();
        if (!alsa_.why.empty()) return alsa_.why;
        if (const int error = alsa_.snd_pcm_open(&pcm_, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0); error < 0) {
            pcm_ = nullptr;
            return AlsaError(error);
        }
        const int error = alsa_.snd_pcm_set_params(pcm_, SND_PCM_FORMAT_FLOAT, SND_PCM_ACCESS_RW_INTERLEAVED, 2, rate_, 1,
                                                   static_cast<unsigned>(kQueueSeconds * 1e6));
        if (error < 0) {
            Close();
            return AlsaError(error);
        }
        return {};
    }

    std::string Write(const float* interleaved, int frames) override {
        if (!pcm_) return "not open";
        while (frames > 0) {
            const snd_pcm_sframes_t written =
                alsa_.snd_pcm_writei(pcm_, interleaved, static_cast<snd_pcm_uframes_t>(frames));
            if (written == -EAGAIN) continue;
            if (written < 0) {
                // An underrun or a suspend is mended; anything else means
                // the device is gone.
                const int error = alsa_.snd_pcm_recover(pcm_, static_cast<int>(written), 1);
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
        alsa_.snd_pcm_drop(pcm_);
        alsa_.snd_pcm_prepare(pcm_);
    }

    void Close() override {
        if (pcm_) alsa_.snd_pcm_close(pcm_);
        pcm_ = nullptr;
    }

private:
    const Alsa& alsa_ = LoadedAlsa();  // loaded as this way out is tried
    std::string device_;
    unsigned rate_;
    snd_pcm_t* pcm_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeAlsaOutput(const SoundOptions& options) {
    return std::make_unique<AlsaOutput>(options);
}

}  // namespace mistrada
