// Making and deleting synthesizers takes milliseconds, too long for the
// window's thread and far too long for the audio thread: one thread of the
// back-end's own does it, and hands finished runs over under the lock.
#include <utility>

#include "music/fluidsynth/SoundEngine.h"

namespace mistrada {
namespace {

// Far more voices than any of the pieces holds at once.
constexpr int kPolyphony = 128;

// A synthesizer and its player, sharing the back-end's soundfont.
class SynthVoice final : public PieceVoice {
public:
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_sfont_t* sfont = nullptr;  // shared, owned by the back-end

    SynthVoice() = default;
    SynthVoice(const SynthVoice&) = delete;
    SynthVoice& operator=(const SynthVoice&) = delete;
    ~SynthVoice() override {
        if (player) delete_fluid_player(player);
        if (synth) {
            // The soundfont belongs to the back-end, not to this synthesizer.
            if (sfont) fluid_synth_remove_sfont(synth, sfont);
            delete_fluid_synth(synth);
        }
        if (settings) delete_fluid_settings(settings);
    }

    void Process(int frames, float* left, float* right) override {
        float* out[2] = {left, right};
        float* fx[4] = {left, right, left, right};  // reverb and chorus, mixed in
        fluid_synth_process(synth, frames, 4, fx, 2, out);
    }

    // The piece has ended when the player's tick has reached the last
    // event's tick; its DONE status comes seconds later.
    bool Finished() const override {
        if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) return true;
        const int total = fluid_player_get_total_ticks(player);  // 0 until the file is loaded
        return total > 0 && fluid_player_get_current_tick(player) >= total;
    }

    bool Silent() const override { return fluid_synth_get_active_voice_count(synth) == 0; }
};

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

std::unique_ptr<PieceVoice> SoundEngine::NewSynthVoice(const std::string& midi, bool whole) {
    if (!EnsureSoundfont()) return nullptr;
    fluid_sfont_t* font = whole ? WholeSoundfont() : sfont;
    if (!font) return nullptr;
    auto voice = std::make_unique<SynthVoice>();
    voice->settings = NewSynthSettings(sampleRate, kPolyphony);
    if (!voice->settings) return nullptr;
    voice->synth = new_fluid_synth(voice->settings);
    if (!voice->synth) return nullptr;
    if (fluid_synth_add_sfont(voice->synth, font) == FLUID_FAILED) return nullptr;
    voice->sfont = font;
    voice->player = new_fluid_player(voice->synth);
    // Plays once: the player's loop count starts at one, left as it is.
    if (!voice->player || fluid_player_add_mem(voice->player, midi.data(), midi.size()) != FLUID_OK ||
        fluid_player_play(voice->player) != FLUID_OK) {
        return nullptr;
    }
    return voice;
}

// A run standing at the start of its piece: it plays as soon as the mixer
// renders it.
std::unique_ptr<Run> SoundEngine::NewRun(const std::string& midi, bool whole, const std::optional<BakedPiece>& baked) {
    auto run = std::make_unique<Run>();
    run->voice = baked ? OpenBakedVoice(*baked) : NewSynthVoice(midi, whole);
    if (!run->voice) return nullptr;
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
        std::optional<BakedPiece> baked;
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
                baked = slot.baked;
                generation = slot.generation;
            }
        }
        makerBusy = target != nullptr;
        lock.unlock();

        silent.clear();
        std::unique_ptr<Run> made = midi ? NewRun(*midi, whole, baked) : nullptr;

        lock.lock();
        makerBusy = false;
        if (!made && baked && target->generation == generation) {
            // Gone or damaged since it was opened: silent from now on, said once.
            target->midi.reset();
            target->wanted = false;
            lock.unlock();
            Say(baked->path.string() + " cannot be read any more; " +
                std::string(InfoOf(static_cast<Cue>(target - slots.data())).name) + " stays silent");
            lock.lock();
        }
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
