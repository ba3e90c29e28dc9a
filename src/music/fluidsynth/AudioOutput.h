#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "music/SoundOptions.h"

namespace mistrada {

// Where the rendered music goes: a connection to the desktop's sound server
// or a sound device. The music's own thread renders ahead into it and is the
// only caller once the connection is open.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Connects; "" once connected, else why not. Called again to reconnect
    // after a Write failed.
    virtual std::string Open() = 0;
    // Queues interleaved stereo frames, waiting while the queue is full.
    // "" when queued, else why the connection was lost.
    virtual std::string Write(const float* interleaved, int frames) = 0;
    // Throws away whatever is queued and not yet heard.
    virtual void Drop() = 0;
    // From any thread: a Write waiting for room returns at once, its frames
    // not queued, as the queue is about to be dropped or the music to end.
    virtual void Interrupt() {}
    // Lets go of the connection; Open may follow.
    virtual void Close() = 0;
};

// One way out, tried in its turn: its name for the messages ("pulseaudio",
// "alsa") and how to make it.
struct OutputChoice {
    std::string name;
    std::function<std::unique_ptr<AudioOutput>()> make;
};

// How much music is rendered ahead of what is heard: enough to ride out a
// busy machine (a quarter second still fell silent for a third of one with
// both cores kept busy), never so much that a cue change waits for it (the
// queue is dropped then).
inline constexpr double kQueueSeconds = 0.5;

std::unique_ptr<AudioOutput> MakePulseOutput(const SoundOptions& options);
std::unique_ptr<AudioOutput> MakeAlsaOutput(const SoundOptions& options);

// The desktop's sound server first (PipeWire serves its protocol too), then
// ALSA; or only the one named in the options.
std::vector<OutputChoice> DefaultOutputs(const SoundOptions& options);

}  // namespace mistrada
