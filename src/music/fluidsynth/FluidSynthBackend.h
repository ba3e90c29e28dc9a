#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "music/Cue.h"
#include "music/SoundBackend.h"

namespace mistrada {

// The General MIDI soundfonts the game tries when none is named: the one the
// pieces were written against, then whatever the system calls its default.
std::vector<std::filesystem::path> DefaultSoundfonts();

struct SoundOptions {
    // Tried in order; the first that exists is loaded.
    std::vector<std::filesystem::path> soundfonts = DefaultSoundfonts();
    // Where the music files are looked for; empty means the current working
    // folder and the folder of the running executable.
    std::filesystem::path workDir;
    std::filesystem::path exeDir;
    // No audio driver: nothing advances until Render() pulls samples.
    bool offline = false;
    // A FluidSynth audio driver ("alsa", "pulseaudio", ...) and device;
    // empty tries alsa, then pulseaudio, each on its default device.
    std::string audioDriver;
    std::string audioDevice;
    double sampleRate = 44100.0;
};

// Plays the cues through FluidSynth. Each cue gets a synthesizer of its own
// for every run from the start of its piece, all sharing one soundfont
// loaded once; a single audio driver thread mixes whichever are sounding.
class FluidSynthBackend final : public SoundBackend {
public:
    // Loads the soundfont and starts the audio driver (unless offline).
    // Without either it writes one line to `err` and returns nullptr.
    // `err` also receives later messages (missing music files, real
    // FluidSynth errors) and must outlive the back-end.
    static std::unique_ptr<FluidSynthBackend> Create(const SoundOptions& options,
                                                     std::ostream& err);
    ~FluidSynthBackend() override;

    FluidSynthBackend(const FluidSynthBackend&) = delete;
    FluidSynthBackend& operator=(const FluidSynthBackend&) = delete;

    void Open(Cue cue, const std::string& fileName) override;
    void Play(Cue cue) override;
    void Stop(Cue cue) override;
    void Rewind(Cue cue) override;
    bool HasFinished(Cue cue) override;

    // Offline use: adds the next `frames` of every sounding cue into the two
    // channels (which it clears first). This is what moves the pieces on.
    void Render(int frames, float* left, float* right);

    // Whether the cue has a piece to play: its file was found and read.
    bool IsOpen(Cue cue) const;
    double SampleRate() const;
    const std::filesystem::path& Soundfont() const;

private:
    struct Impl;
    explicit FluidSynthBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The game's way in: the FluidSynth back-end, or a SilentBackend (after
// one line on `err`) when there is no soundfont or no audio device.
std::unique_ptr<SoundBackend> MakeSoundBackend(const SoundOptions& options, std::ostream& err);

}  // namespace mistrada
