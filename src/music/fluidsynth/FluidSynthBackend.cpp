#include "music/fluidsynth/FluidSynthBackend.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "music/MusicFiles.h"
#include "music/fluidsynth/LibraryMessages.h"

// How the music is played
//
// Threads. The window thread makes every SoundBackend call. FluidSynth's
// audio driver thread (one, from new_fluid_audio_driver2) calls our mixer.
// The players use the "sample" timing source, so they advance only while
// their synthesizer renders, inside the mixer: there is no other thread.
// One mutex covers the mixer and every call; nothing inside it waits for
// anything, so the window thread is held at most for one mixer pass (well
// under a millisecond). Heavy work (making a synthesizer, deleting one)
// is done outside the lock.
//
// Runs. A cue plays through a "run": its own synthesizer and, once played,
// its own player, with the soundfont loaded once and shared. Separate
// synthesizers keep the cues apart: a stop, a reset or an end in one cue
// never touches another cue's channels or notes. Rewinding throws the run
// away and makes a fresh one, so a restart is exactly a first start. That
// sidesteps FluidSynth's seek (which loses the first notes when a stop came
// before anything else had played) and its reverb, which no reset clears.
//
// Stop. A stopped cue is simply no longer rendered: its synthesizer, its
// player's clock and its sounding notes freeze where they are, and Play
// renders it again, so it resumes at the very sample it stopped on. A short
// fade at both ends keeps this from clicking. fluid_player_stop is never
// used: it is a pause with a pending seek, which is what loses notes.
//
// End. The piece has ended when the player's tick has reached the last
// event's tick (its DONE status comes seconds later). The run keeps being
// rendered until its last notes and reverb have died away, then rests.
//
// Retiring. FluidSynth must not delete a player or synthesizer while it
// renders. A replaced run is handed to the mixer to fade out; once silent
// it is no longer touched by the audio thread, and the window thread
// deletes it on its next call, outside the lock.

namespace mistrada {

namespace fs = std::filesystem;

namespace {

// Far more voices than any of the pieces holds at once, yet small enough
// that seven synthesizers stay cheap to make and keep.
constexpr int kPolyphony = 128;
constexpr int kChunkFrames = 512;
// Short enough to feel instant, long enough not to click.
constexpr double kFadeSeconds = 0.005;
// How long a finished piece goes on being rendered after its last voice
// has ended, for the reverb to die away.
constexpr double kTailSeconds = 1.5;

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

bool PlayerFinished(fluid_player_t* player) {
    if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) return true;
    const int total = fluid_player_get_total_ticks(player);  // 0 until the file is loaded
    return total > 0 && fluid_player_get_current_tick(player) >= total;
}

// Adds the synthesizer's next frames, its effects included, into left/right.
void Process(fluid_synth_t* synth, int frames, float* left, float* right) {
    float* out[2] = {left, right};
    float* fx[4] = {left, right, left, right};  // reverb and chorus, mixed in
    fluid_synth_process(synth, frames, 4, fx, 2, out);
}

std::optional<std::string> ReadMidi(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0) return std::nullopt;
    return bytes;
}

std::string JoinPaths(const std::vector<fs::path>& paths) {
    std::string joined;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) joined += " or ";
        joined += paths[i].string();
    }
    return joined;
}

// One playing of a piece from its start: see the notes at the top.
struct Run {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;  // made by the first Play
    fluid_sfont_t* sfont = nullptr;    // shared, owned by the back-end

    bool playing = false;  // the window's wish: between Play and Stop
    // Mixer state. The gain is ramp/fadeFrames.
    int ramp = 0;
    long rendered = 0;
    bool exhausted = false;  // finished, and its tail has died away
    long quietFrames = 0;

    Run() = default;
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run() {
        if (player) delete_fluid_player(player);
        if (synth) {
            // The soundfont belongs to the back-end, not to this synthesizer.
            if (sfont) fluid_synth_remove_sfont(synth, sfont);
            delete_fluid_synth(synth);
        }
        if (settings) delete_fluid_settings(settings);
    }
};

struct Slot {
    std::string midi;  // the file's bytes; empty: the cue is silent
    std::unique_ptr<Run> run;
};

}  // namespace

struct FluidSynthBackend::Impl {
    Impl(std::ostream& errStream, MusicFiles musicFiles, double rate)
        : err(errStream),
          files(std::move(musicFiles)),
          sampleRate(rate),
          fadeFrames(std::max(1, static_cast<int>(rate * kFadeSeconds))),
          tailFrames(static_cast<long>(rate * kTailSeconds)) {
        LogRoute::Get().Attach(&err);
    }

    ~Impl() {
        // The driver thread must be gone before anything it mixes is.
        if (driver) delete_fluid_audio_driver(driver);
        if (driverSettings) delete_fluid_settings(driverSettings);
        for (Slot& slot : slots) slot.run.reset();
        retiring.clear();
        if (library) delete_fluid_synth(library);  // deletes the soundfont
        if (librarySettings) delete_fluid_settings(librarySettings);
        LogRoute::Get().Detach(&err);
    }

    void Say(const std::string& line) { LogRoute::Get().Say(err, line); }

    std::unique_ptr<Run> NewRun() const {
        auto run = std::make_unique<Run>();
        run->settings = NewSynthSettings(sampleRate, kPolyphony);
        if (!run->settings) return nullptr;
        run->synth = new_fluid_synth(run->settings);
        if (!run->synth) return nullptr;
        if (fluid_synth_add_sfont(run->synth, sfont) == FLUID_FAILED) return nullptr;
        run->sfont = sfont;
        return run;
    }

    // Called with the lock held; the returned runs are deleted after it is
    // released.
    std::vector<std::unique_ptr<Run>> TakeSilentRetired() {
        std::vector<std::unique_ptr<Run>> silent;
        auto keep = retiring.begin();
        for (auto& run : retiring) {
            if (run->ramp == 0) {
                silent.push_back(std::move(run));
            } else {
                *keep++ = std::move(run);
            }
        }
        retiring.erase(keep, retiring.end());
        return silent;
    }

    // One call's hold on the lock. Runs that have gone silent are taken
    // while it is held and deleted after it is released (members are
    // destroyed in reverse order), so no deletion keeps the mixer waiting.
    struct Locked {
        explicit Locked(Impl& d) : lock(d.mutex) { silent = d.TakeSilentRetired(); }
        std::vector<std::unique_ptr<Run>> silent;
        std::lock_guard<std::mutex> lock;
    };

    // Stops the run's sound: a fade if anything has been heard, else at once
    // (a cue started and stopped in the same click must make no sound).
    static void Halt(Run& run) {
        run.playing = false;
        if (run.rendered == 0) run.ramp = 0;
    }

    void Retire(std::unique_ptr<Run> run) {
        if (!run) return;
        Halt(*run);
        retiring.push_back(std::move(run));
    }

    // What the audio driver thread calls for every period.
    static int AudioCallback(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
        const auto bytes = sizeof(float) * static_cast<std::size_t>(len);
        for (int i = 0; i < nfx; ++i) {
            if (fx[i]) std::memset(fx[i], 0, bytes);
        }
        for (int i = 0; i < nout; ++i) {
            if (out[i]) std::memset(out[i], 0, bytes);
        }
        if (nout < 2 || !out[0] || !out[1]) return FLUID_OK;
        auto* impl = static_cast<Impl*>(data);
        std::lock_guard lock(impl->mutex);
        impl->Mix(len, out[0], out[1]);
        return FLUID_OK;
    }

    // The mixer; called with the lock held, adds into left/right.
    void Mix(int frames, float* left, float* right) {
        for (Slot& slot : slots) {
            if (slot.run) MixRun(*slot.run, frames, left, right);
        }
        for (auto& run : retiring) MixRun(*run, frames, left, right);
    }

    void MixRun(Run& run, int frames, float* left, float* right) {
        int done = 0;
        while (done < frames) {
            const bool wanted = run.playing && !run.exhausted;
            const int target = wanted ? fadeFrames : 0;
            if (!wanted && run.ramp == 0) return;  // frozen where it stopped
            int n = std::min(frames - done, kChunkFrames);
            if (run.ramp == target) {
                Process(run.synth, n, left + done, right + done);
            } else {
                // Render no further than the fade's end, so a stopped cue
                // freezes on the exact frame where it fell silent.
                n = std::min(n, std::abs(target - run.ramp));
                std::fill_n(scratchLeft.begin(), n, 0.0f);
                std::fill_n(scratchRight.begin(), n, 0.0f);
                Process(run.synth, n, scratchLeft.data(), scratchRight.data());
                const int step = target > run.ramp ? 1 : -1;
                for (int i = 0; i < n; ++i) {
                    run.ramp += step;
                    const float gain = static_cast<float>(run.ramp) / static_cast<float>(fadeFrames);
                    left[done + i] += gain * scratchLeft[i];
                    right[done + i] += gain * scratchRight[i];
                }
            }
            done += n;
            run.rendered += n;
            NoteTail(run, n);
        }
    }

    void NoteTail(Run& run, int frames) {
        if (!run.player || !run.playing) return;
        if (!PlayerFinished(run.player) || fluid_synth_get_active_voice_count(run.synth) > 0) {
            run.quietFrames = 0;
            return;
        }
        run.quietFrames += frames;
        if (run.quietFrames >= tailFrames) {
            run.exhausted = true;
            run.ramp = 0;
        }
    }

    std::ostream& err;
    const MusicFiles files;
    const double sampleRate;
    const int fadeFrames;
    const long tailFrames;

    fs::path soundfontPath;
    fluid_settings_t* librarySettings = nullptr;
    fluid_synth_t* library = nullptr;  // never plays; only owns the soundfont
    fluid_sfont_t* sfont = nullptr;
    fluid_settings_t* driverSettings = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    std::mutex mutex;
    std::array<Slot, kCueCount> slots;
    std::vector<std::unique_ptr<Run>> retiring;
    std::array<float, kChunkFrames> scratchLeft{};
    std::array<float, kChunkFrames> scratchRight{};
};

std::vector<fs::path> DefaultSoundfonts() {
    return {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};
}

FluidSynthBackend::FluidSynthBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FluidSynthBackend::~FluidSynthBackend() = default;

std::unique_ptr<FluidSynthBackend> FluidSynthBackend::Create(const SoundOptions& options,
                                                             std::ostream& err) {
    InstallLogHooks();

    MusicFiles here = MusicFiles::ForThisProcess();
    MusicFiles files(options.workDir.empty() ? here.WorkDir() : options.workDir,
                     options.exeDir.empty() ? here.ExeDir() : options.exeDir);
    auto impl = std::make_unique<Impl>(err, std::move(files), options.sampleRate);

    // The cheap checks come first, so a machine without sound finds out
    // before the soundfont is read.
    for (const fs::path& candidate : options.soundfonts) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            impl->soundfontPath = candidate;
            break;
        }
    }
    if (impl->soundfontPath.empty()) {
        impl->Say("no soundfont at " + JoinPaths(options.soundfonts) + ", playing silently");
        return nullptr;
    }

    if (!options.offline) {
        std::vector<std::string> drivers;
        if (options.audioDriver.empty()) {
            drivers = {"alsa", "pulseaudio"};
        } else {
            drivers = {options.audioDriver};
        }
        std::string reasons;
        for (const std::string& name : drivers) {
            fluid_settings_t* settings = new_fluid_settings();
            if (!settings) break;
            fluid_settings_setnum(settings, "synth.sample-rate", options.sampleRate);
            std::string reason;
            if (fluid_settings_setstr(settings, "audio.driver", name.c_str()) != FLUID_OK) {
                reason = "not built into this FluidSynth";
            } else {
                if (!options.audioDevice.empty()) {
                    const std::string key = "audio." + name + ".device";
                    fluid_settings_setstr(settings, key.c_str(), options.audioDevice.c_str());
                }
                LogRoute::Get().BeginCapture();
                impl->driver = new_fluid_audio_driver2(settings, &Impl::AudioCallback, impl.get());
                reason = LogRoute::Get().EndCapture();
            }
            if (impl->driver) {
                impl->driverSettings = settings;
                break;
            }
            delete_fluid_settings(settings);
            reasons += (reasons.empty() ? "" : "; ") + name + ": " + (reason.empty() ? "failed" : reason);
        }
        if (!impl->driver) {
            impl->Say("no audio device, playing silently (" + reasons + ")");
            return nullptr;
        }
    }

    impl->librarySettings = NewSynthSettings(options.sampleRate, 1);
    if (impl->librarySettings) impl->library = new_fluid_synth(impl->librarySettings);
    if (!impl->library) {
        impl->Say("cannot start FluidSynth, playing silently");
        return nullptr;
    }
    // Checked first: a file that is no soundfont at all would go on to the
    // DLS loader, whose library prints its own complaints to stderr.
    LogRoute::Get().BeginCapture();
    int id = FLUID_FAILED;
    const bool looksRight = fluid_is_soundfont(impl->soundfontPath.c_str());
    if (looksRight) {
        GLibMessagesKept kept;
        id = fluid_synth_sfload(impl->library, impl->soundfontPath.c_str(), 0);
    }
    const std::string caught = LogRoute::Get().EndCapture();
    const std::string reason = looksRight ? caught : "not a SoundFont file";
    if (id == FLUID_FAILED) {
        impl->Say("cannot load soundfont " + impl->soundfontPath.string() +
                  (reason.empty() ? "" : " (" + reason + ")") + ", playing silently");
        return nullptr;
    }
    impl->sfont = fluid_synth_get_sfont_by_id(impl->library, id);

    return std::unique_ptr<FluidSynthBackend>(new FluidSynthBackend(std::move(impl)));
}

void FluidSynthBackend::Open(Cue cue, const std::string& fileName) {
    Impl& d = *impl_;
    const std::string_view cueName = InfoOf(cue).name;
    std::string midi;
    if (const auto path = d.files.Find(fileName); !path) {
        d.Say("cannot find music file " + fileName + " (looked for " +
              d.files.PlacesLookedIn(fileName) + "); " + std::string(cueName) + " stays silent");
    } else if (auto bytes = ReadMidi(*path); !bytes) {
        d.Say(path->string() + " is not a MIDI file; " + std::string(cueName) + " stays silent");
    } else {
        midi = std::move(*bytes);
    }
    std::unique_ptr<Run> fresh = midi.empty() ? nullptr : d.NewRun();

    Impl::Locked locked(d);
    Slot& slot = d.slots[static_cast<int>(cue)];
    d.Retire(std::move(slot.run));
    slot.midi = std::move(midi);
    slot.run = std::move(fresh);
}

void FluidSynthBackend::Play(Cue cue) {
    Impl& d = *impl_;
    Impl::Locked locked(d);
    Slot& slot = d.slots[static_cast<int>(cue)];
    Run* run = slot.run.get();
    if (!run || run->playing) return;
    if (!run->player) {
        run->player = new_fluid_player(run->synth);
        if (!run->player) return;
        // Plays once: the player's loop count starts at one, left as it is.
        if (fluid_player_add_mem(run->player, slot.midi.data(), slot.midi.size()) != FLUID_OK ||
            fluid_player_play(run->player) != FLUID_OK) {
            delete_fluid_player(run->player);
            run->player = nullptr;
            return;
        }
        // Nothing sounds yet, so the first note needs no fade-in.
        run->ramp = d.fadeFrames;
    }
    run->playing = true;
}

void FluidSynthBackend::Stop(Cue cue) {
    Impl& d = *impl_;
    Impl::Locked locked(d);
    if (Run* run = d.slots[static_cast<int>(cue)].run.get()) Impl::Halt(*run);
}

void FluidSynthBackend::Rewind(Cue cue) {
    Impl& d = *impl_;
    {
        std::lock_guard lock(d.mutex);
        Run* run = d.slots[static_cast<int>(cue)].run.get();
        if (!run) return;
        Impl::Halt(*run);
        if (!run->player) return;  // never started: already at the start
    }
    // Making a synthesizer takes a few milliseconds: not while the mixer waits.
    std::unique_ptr<Run> fresh = d.NewRun();

    Impl::Locked locked(d);
    Slot& slot = d.slots[static_cast<int>(cue)];
    d.Retire(std::move(slot.run));
    slot.run = std::move(fresh);
}

bool FluidSynthBackend::HasFinished(Cue cue) {
    Impl& d = *impl_;
    Impl::Locked locked(d);
    const Run* run = d.slots[static_cast<int>(cue)].run.get();
    return run && run->player && PlayerFinished(run->player);
}

void FluidSynthBackend::Render(int frames, float* left, float* right) {
    if (frames <= 0) return;
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
    std::lock_guard lock(impl_->mutex);
    impl_->Mix(frames, left, right);
}

bool FluidSynthBackend::IsOpen(Cue cue) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->slots[static_cast<int>(cue)].run != nullptr;
}

double FluidSynthBackend::SampleRate() const { return impl_->sampleRate; }

const fs::path& FluidSynthBackend::Soundfont() const { return impl_->soundfontPath; }

std::unique_ptr<SoundBackend> MakeSoundBackend(const SoundOptions& options, std::ostream& err) {
    if (auto backend = FluidSynthBackend::Create(options, err)) return backend;
    return std::make_unique<SilentBackend>();
}

}  // namespace mistrada
