#pragma once

#include <functional>
#include <memory>
#include <string>

#include "music/SoundBackend.h"

namespace mistrada {

// Starts a back-end on a thread of its own, so loading a soundfont and
// opening an audio device never hold up the window. Until the back-end is
// ready, every call is kept and then handed over in the order it was made,
// so a cue played at start sounds as soon as the synthesizer can play it.
class DeferredBackend final : public SoundBackend {
public:
    using Maker = std::function<std::unique_ptr<SoundBackend>()>;
    // The maker's thread starts at once, or only when Start() is called
    // (the game waits for its first frame: on few cores the sound's start
    // would otherwise hold it up).
    enum class Begin { Now, OnStart };

    explicit DeferredBackend(Maker make, Begin begin = Begin::Now);
    // Starts the maker's thread; later calls do nothing.
    void Start();
    // Never waits for the maker: when it is still at work, the back-end it
    // makes is destroyed on its own thread when it is done.
    ~DeferredBackend() override;

    DeferredBackend(const DeferredBackend&) = delete;
    DeferredBackend& operator=(const DeferredBackend&) = delete;

    void Open(Cue cue, const std::string& fileName) override;
    void Play(Cue cue) override;
    void Stop(Cue cue) override;
    void Rewind(Cue cue) override;
    // False until the back-end is ready: nothing has played before then.
    bool HasFinished(Cue cue) override;
    void SetEndListener(std::function<void()> listener) override;
    void SetFirstSoundListener(std::function<void()> listener) override;
    void SetGain(float gain) override;
    void SetRepeat(bool repeat) override;

    // Whether the calls now go straight to the made back-end.
    bool Ready() const;
    // For tests: waits until Ready(); false when `milliseconds` pass first.
    bool WaitUntilReady(int milliseconds) const;

private:
    struct Shared;
    // Runs `call` on the back-end now, or keeps it for when it is ready.
    void Forward(std::function<void(SoundBackend&)> call);

    std::shared_ptr<Shared> shared_;
    Maker make_;  // until Start()
};

}  // namespace mistrada
