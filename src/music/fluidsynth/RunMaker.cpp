// Making and deleting synthesizers takes milliseconds, too long for the
// window's thread and far too long for the audio thread: one thread of the
// back-end's own does it, and hands finished runs over under the lock.
#include <utility>

#include "music/fluidsynth/SoundEngine.h"

namespace mistrada {
namespace {

// Far more voices than any of the pieces holds at once.
constexpr int kPolyphony = 128;

}  // namespace

fluid_settings_t* NewSynthSettings(double sampleRate, int polyphony) {
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings, "synth.polyphony", polyphony);
    // Players must follow the rendered samples: that is what makes a
    // stopped cue freeze and what lets tests render faster than real time.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    // A reset at the end would cut the final chord's release; a restart
    // gets a fresh synthesizer anyway.
    fluid_settings_setint(settings, "player.reset-synth", 0);
    return settings;
}

Run::~Run() {
    if (player) delete_fluid_player(player);
    if (synth) {
        // The soundfont belongs to the back-end, not to this synthesizer.
        if (sfont) fluid_synth_remove_sfont(synth, sfont);
        delete_fluid_synth(synth);
    }
    if (settings) delete_fluid_settings(settings);
}

// A run standing at the start of its piece, its player started: it plays
// as soon as the mixer renders it.
std::unique_ptr<Run> SoundEngine::NewRun(const std::string& midi, bool whole) {
    fluid_sfont_t* font = whole ? WholeSoundfont() : sfont;
    if (!font) return nullptr;
    auto run = std::make_unique<Run>();
    run->settings = NewSynthSettings(sampleRate, kPolyphony);
    if (!run->settings) return nullptr;
    run->synth = new_fluid_synth(run->settings);
    if (!run->synth) return nullptr;
    if (fluid_synth_add_sfont(run->synth, font) == FLUID_FAILED) return nullptr;
    run->sfont = font;
    run->player = new_fluid_player(run->synth);
    // Plays once: the player's loop count starts at one, left as it is.
    if (!run->player || fluid_player_add_mem(run->player, midi.data(), midi.size()) != FLUID_OK ||
        fluid_player_play(run->player) != FLUID_OK) {
        return nullptr;
    }
    return run;
}

// Stops the run's sound: a fade if anything has been heard, else at once
// (a cue started and stopped in the same click must make no sound).
void SoundEngine::Halt(Run& run) {
    run.playing = false;
    if (run.rendered == 0) run.ramp = 0;
}

void SoundEngine::Retire(std::unique_ptr<Run> run) {
    if (!run) return;
    Halt(*run);
    if (run->ramp == 0) makerWake.notify_one();
    retiring.push_back(std::move(run));
}

void SoundEngine::Request(Cue cue) {
    Slot& slot = slots[static_cast<int>(cue)];
    if (slot.requested) return;
    slot.requested = true;
    requests.push_back(cue);
    makerWake.notify_one();
}

bool SoundEngine::MakerHasWork() const {
    if (!requests.empty()) return true;
    for (const auto& run : retiring) {
        if (run->ramp == 0) return true;
    }
    return false;
}

void SoundEngine::StartMaker() {
    maker = std::thread([this] { MakerLoop(); });
}

void SoundEngine::StopMaker() {
    {
        std::lock_guard lock(link->mutex);
        makerStopping = true;
    }
    makerWake.notify_one();
    if (maker.joinable()) maker.join();
}

void SoundEngine::MakerLoop() {
    std::unique_lock lock(link->mutex);
    for (;;) {
        makerWake.wait(lock, [this] { return makerStopping || MakerHasWork(); });
        if (makerStopping) return;

        // Silent retired runs are no longer touched by the mixer.
        std::vector<std::unique_ptr<Run>> silent;
        for (auto& run : retiring) {
            if (run->ramp == 0) silent.push_back(std::move(run));
        }
        std::erase(retiring, nullptr);

        Slot* target = nullptr;  // the slot a run is made for
        std::shared_ptr<const std::string> midi;
        bool whole = false;
        unsigned generation = 0;
        if (!requests.empty()) {
            Slot& slot = slots[static_cast<int>(requests.front())];
            requests.pop_front();
            slot.requested = false;
            // Stopped or rewound while it waited: no run is needed yet.
            if (slot.wanted) {
                target = &slot;
                midi = slot.midi;
                whole = slot.needsWhole;
                generation = slot.generation;
            }
        }
        makerBusy = target != nullptr;
        lock.unlock();

        silent.clear();
        std::unique_ptr<Run> made = midi ? NewRun(*midi, whole) : nullptr;

        lock.lock();
        makerBusy = false;
        // An open or rewind since the request wants no run from before it.
        if (made && target->generation == generation && !target->run) {
            made->playing = target->wanted;
            // Nothing has sounded yet, so the first note needs no fade-in.
            made->ramp = target->wanted ? fadeFrames : 0;
            target->wanted = false;
            target->run = std::move(made);
            if (target->run->playing) WakeDevice();
        }
        if (made) {
            lock.unlock();
            made.reset();
            lock.lock();
        }
        makerIdle.notify_all();
    }
}

}  // namespace mistrada
