#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "music/Cue.h"
#include "music/SoundBackend.h"
#include "music/SoundOptions.h"
#include "music/fluidsynth/AudioOutput.h"

namespace mistrada {

struct SoundEngine;

// Plays the cues: each from its piece's baked recording where one was made
// from the very MIDI file found, else through FluidSynth. A cue gets a run
// of its own (a decoder, or a synthesizer sharing the one soundfont) from
// the start of its piece, made when it is first played; the music's output
// thread mixes whichever are sounding and sleeps while none is.
class FluidSynthBackend final : public SoundBackend {
public:
    // Loads the soundfont (unless every piece is baked) and connects the
    // sound output (unless offline).
    // Without either it writes one line to `err` and returns nullptr.
    // `err` also receives later messages (missing music files, real
    // FluidSynth errors) and must outlive the back-end.
    static std::unique_ptr<FluidSynthBackend> Create(const SoundOptions& options,
                                                     std::ostream& err);
    // The same with the ways out tried in the given order (tests give
    // their own stand-in for a sound server).
    static std::unique_ptr<FluidSynthBackend> Create(const SoundOptions& options, std::ostream& err,
                                                     const std::vector<OutputChoice>& outputs);
    // Never waits for the sound output: see AbandonDriver.
    ~FluidSynthBackend() override;

    FluidSynthBackend(const FluidSynthBackend&) = delete;
    FluidSynthBackend& operator=(const FluidSynthBackend&) = delete;

    void Open(Cue cue, const std::string& fileName) override;
    void Play(Cue cue) override;
    void Stop(Cue cue) override;
    void Rewind(Cue cue) override;
    bool HasFinished(Cue cue) override;
    void SetEndListener(std::function<void()> listener) override;
    void SetFirstSoundListener(std::function<void()> listener) override;
    void SetGain(float gain) override;
    void SetRepeat(bool repeat) override;

    // Offline use: adds the next `frames` of every sounding cue into the two
    // channels (which it clears first). This is what moves the pieces on.
    // Runs still being made for cues already played are waited for first,
    // so a rendering does not depend on the maker thread's timing.
    void Render(int frames, float* left, float* right);

    // Whether the cue has a piece to play: its file was found and read.
    bool IsOpen(Cue cue) const;
    // Whether the cue plays its piece's baked recording.
    bool IsBaked(Cue cue) const;
    // Whether FluidSynth has been started: a piece was synthesised.
    bool Synthesising() const;
    double SampleRate() const;
    const std::filesystem::path& Soundfont() const;
    // Whether the soundfont was cut down to what the music files play.
    bool SoundfontIsCut() const;
    // Synthesizers alive now, the ones fading out included, once the maker
    // thread has caught up: what the music costs in memory.
    int LiveRuns() const;

private:
    explicit FluidSynthBackend(std::unique_ptr<SoundEngine> engine);
    std::unique_ptr<SoundEngine> engine_;
};

// The FluidSynth back-end, or a SilentBackend (after one line on `err`)
// when there is no soundfont or no audio device.
std::unique_ptr<SoundBackend> MakeSoundBackend(const SoundOptions& options, std::ostream& err);
std::unique_ptr<SoundBackend> MakeSoundBackend(const SoundOptions& options, std::ostream& err,
                                               const std::vector<OutputChoice>& outputs);

}  // namespace mistrada
