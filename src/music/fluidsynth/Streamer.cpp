// The music's output thread: renders the sounding cues ahead of time into
// the sound server's queue, throws that queue away when the cue changes,
// and rides out a server that goes away.
#include <algorithm>
#include <chrono>
#include <vector>

#include "music/fluidsynth/AudioOutput.h"
#include "music/fluidsynth/SoundEngine.h"

namespace mistrada {
namespace {

// Frames rendered and handed over at a time, 186 ms at 44.1 kHz: each
// hand-over wakes this thread and calls into the server's library, and a
// decoder woken five times a second costs a quarter less than one woken
// twenty times. Rendering this much takes a millisecond or two, decoded
// or synthesised, so a cue change is still seen between two hand-overs
// well within 50 ms (one waiting for room is interrupted).
constexpr int kStreamFrames = 16 * kChunkFrames;
// Into an empty queue (at the start, after a cue change or a silence) the
// first 46 ms go alone: what starts is heard without waiting for the rest.
constexpr int kFirstFrames = 4 * kChunkFrames;
// How often a lost server is called again.
constexpr auto kRetryEvery = std::chrono::milliseconds(500);

// With the lock held: says `line` through the back-end, if it is still there.
void SayOnce(DriverLink& link, const std::string& line) {
    if (link.engine) link.engine->Say(line);
}

// Waits, lock held, until the output opens again or the back-end goes.
// False when it went.
bool Reconnect(DriverLink& link, std::unique_lock<std::mutex>& lock) {
    for (;;) {
        if (link.audible.wait_for(lock, kRetryEvery, [&link] { return link.closing; })) return false;
        lock.unlock();
        const std::string why = link.output->Open();
        lock.lock();
        if (link.closing) return false;
        if (why.empty()) return true;
    }
}

void StreamLoop(const std::shared_ptr<DriverLink>& keep) {
    DriverLink& link = *keep;
    std::vector<float> left(kStreamFrames), right(kStreamFrames), interleaved(2 * kStreamFrames);
    std::unique_lock lock(link.mutex);
    int handOver = kFirstFrames;
    const auto due = [&link] { return link.closing || link.dropQueued || link.engine->Audible(); };
    for (;;) {
        // While nothing sounds this thread sleeps and the server's queue
        // runs dry, which costs nothing.
        if (!due()) handOver = kFirstFrames;
        link.audible.wait(lock, due);
        if (link.closing) return;
        if (link.dropQueued) {
            link.dropQueued = false;
            // Their fade-outs were in the queue that goes: what is left of
            // them would come back for a blip after the cut.
            link.engine->SilenceHalted();
            lock.unlock();
            link.output->Drop();
            lock.lock();
            handOver = kFirstFrames;
            continue;
        }
        SoundEngine& engine = *link.engine;
        std::fill_n(left.begin(), handOver, 0.0f);
        std::fill_n(right.begin(), handOver, 0.0f);
        const bool ended = engine.Mix(handOver, left.data(), right.data());
        const bool firstSound = engine.FirstSoundNews(handOver, left.data(), right.data());
        const std::shared_ptr<Listeners> listeners = firstSound || ended ? engine.listeners : nullptr;
        lock.unlock();
        if (ended) listeners->Tell(false, true);
        for (int i = 0; i < handOver; ++i) {
            interleaved[2 * i] = left[i];
            interleaved[2 * i + 1] = right[i];
        }
        std::string why = link.output->Write(interleaved.data(), handOver);
        // The first sound is told once it is in the server's hands.
        if (why.empty() && firstSound) listeners->Tell(true, false);
        lock.lock();
        if (why.empty() || link.closing) {
            handOver = kStreamFrames;
            continue;
        }
        // The game goes on; the music waits where it was and goes on when
        // the server answers again.
        SayOnce(link, "lost the sound output (" + link.outputName + ": " + why +
                          "); the music goes on when it is back");
        lock.unlock();
        link.output->Close();
        lock.lock();
        if (!Reconnect(link, lock)) return;
        handOver = kFirstFrames;
    }
}

}  // namespace

std::vector<OutputChoice> DefaultOutputs(const SoundOptions& options) {
    const std::vector<OutputChoice> all{
        {"pulseaudio", [options] { return MakePulseOutput(options); }},
        {"alsa", [options] { return MakeAlsaOutput(options); }},
    };
    if (options.audioDriver.empty()) return all;
    for (const OutputChoice& choice : all) {
        if (choice.name == options.audioDriver) return {choice};
    }
    return {{options.audioDriver, nullptr}};  // no such way out: said so when tried
}

std::string OpenOutput(SoundEngine& engine, const std::vector<OutputChoice>& choices) {
    std::string reasons;
    for (const OutputChoice& choice : choices) {
        std::string reason = "not built into this game";
        if (choice.make) {
            auto output = choice.make();
            reason = output->Open();
            if (reason.empty()) {
                engine.link->output = std::move(output);
                engine.link->outputName = choice.name;
                return {};
            }
        }
        reasons += (reasons.empty() ? "" : "; ") + choice.name + ": " + reason;
    }
    return reasons.empty() ? "no output" : reasons;
}

void StartStreaming(SoundEngine& engine) {
    engine.link->thread = std::thread([keep = engine.link] { StreamLoop(keep); });
    engine.streaming = true;
}

void DropQueued(SoundEngine& engine) {
    if (!engine.streaming) return;
    engine.link->dropQueued = true;
    engine.WakeDevice();
    engine.link->output->Interrupt();
}

// Joining the output thread could mean waiting seconds for a sound server
// that is slow or gone, and the window would linger that long after it
// closed. Instead the thread is told to end at its next turn, where it
// touches nothing of this back-end.
void AbandonDriver(SoundEngine& engine) {
    {
        std::lock_guard lock(engine.link->mutex);
        engine.link->closing = true;
        engine.link->engine = nullptr;
        if (engine.link->output) engine.link->output->Interrupt();
    }
    engine.link->audible.notify_all();
    // The thread holds the link: the last of the two to let go frees it.
    engine.link->thread.detach();
    engine.streaming = false;
    // The engine's own lock went with the link: it gets a fresh one for
    // what is left of its teardown.
    engine.link = std::make_shared<DriverLink>();
    engine.link->engine = &engine;
}

}  // namespace mistrada
