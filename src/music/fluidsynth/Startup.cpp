// Starting and ending the FluidSynth back-end: the soundfont, the audio
// device, and the one line that says why the game plays silently.
#include <memory>
#include <utility>
#include <vector>

#include "music/fluidsynth/FluidSynthBackend.h"
#include "music/fluidsynth/LibraryMessages.h"
#include "music/fluidsynth/SoundEngine.h"

namespace mistrada {

namespace fs = std::filesystem;

namespace {

// Short enough to feel instant, long enough not to click.
constexpr double kFadeSeconds = 0.005;
// How long a finished piece goes on being rendered after its last voice
// has ended, for the reverb to die away.
constexpr double kTailSeconds = 1.5;

std::string JoinPaths(const std::vector<fs::path>& paths) {
    std::string joined;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) joined += " or ";
        joined += paths[i].string();
    }
    return joined;
}

// Drivers let go of, with what their threads may still touch. Kept
// reachable for the rest of the process, which is short by then.
struct Abandoned {
    fluid_audio_driver_t* driver;
    fluid_settings_t* settings;
    std::unique_ptr<DriverLink> link;
};

std::vector<Abandoned>& AbandonedDrivers() {
    static auto* drivers = new std::vector<Abandoned>;
    return *drivers;
}
std::mutex abandonedMutex;

// Opens the first audio driver that works, with the game's period sizes.
// Returns why none did, or "" on success.
std::string OpenDriver(SoundEngine& engine, const SoundOptions& options) {
    const std::vector<std::string> drivers =
        options.audioDriver.empty() ? std::vector<std::string>{"alsa", "pulseaudio"}
                                    : std::vector<std::string>{options.audioDriver};
    std::string reasons;
    for (const std::string& name : drivers) {
        fluid_settings_t* settings = new_fluid_settings();
        if (!settings) break;
        fluid_settings_setnum(settings, "synth.sample-rate", options.sampleRate);
        fluid_settings_setint(settings, "audio.period-size", options.periodFrames);
        fluid_settings_setint(settings, "audio.periods", options.periods);
        std::string reason;
        if (fluid_settings_setstr(settings, "audio.driver", name.c_str()) != FLUID_OK) {
            reason = "not built into this FluidSynth";
        } else {
            if (!options.audioDevice.empty()) {
                const std::string key = "audio." + name + ".device";
                fluid_settings_setstr(settings, key.c_str(), options.audioDevice.c_str());
            }
            LogRoute::Get().BeginCapture();
            engine.driver = new_fluid_audio_driver2(settings, &AudioCallback, engine.link.get());
            reason = LogRoute::Get().EndCapture();
        }
        if (engine.driver) {
            engine.driverSettings = settings;
            return {};
        }
        delete_fluid_settings(settings);
        reasons += (reasons.empty() ? "" : "; ") + name + ": " + (reason.empty() ? "failed" : reason);
    }
    return reasons.empty() ? "no driver" : reasons;
}

// Loads one soundfont into the engine's library synthesizer; returns why
// not, or "" when it loaded.
std::string LoadSoundfont(SoundEngine& engine, const fs::path& path) {
    // Never opened unless a file: a FIFO would hold the sound thread up.
    if (std::string why = WhyNotAFile(path); !why.empty()) return why;
    // Checked first: a file that is no soundfont at all would go on to the
    // DLS loader, whose library prints its own complaints to stderr.
    LogRoute::Get().BeginCapture();
    const bool looksRight = fluid_is_soundfont(path.c_str());
    int id = FLUID_FAILED;
    if (looksRight) {
        GLibMessagesKept kept;
        id = fluid_synth_sfload(engine.library, path.c_str(), 0);
    }
    const std::string caught = LogRoute::Get().EndCapture();
    if (!looksRight) return "not a SoundFont file";
    if (id == FLUID_FAILED) return caught.empty() ? "failed" : caught;
    engine.sfont = fluid_synth_get_sfont_by_id(engine.library, id);
    engine.soundfontPath = path;
    return {};
}

}  // namespace

SoundEngine::SoundEngine(std::ostream& errStream, MusicFiles musicFiles, double rate, bool offlineMode)
    : err(errStream),
      files(std::move(musicFiles)),
      sampleRate(rate),
      fadeFrames(std::max(1, static_cast<int>(rate * kFadeSeconds))),
      tailFrames(static_cast<long>(rate * kTailSeconds)),
      offline(offlineMode),
      link(std::make_unique<DriverLink>()) {
    link->engine = this;
    LogRoute::Get().Attach(&err);
}

SoundEngine::~SoundEngine() {
    {
        // No listener is called once the back-end has gone.
        std::lock_guard calling(listeners->calling);
        listeners->end = nullptr;
        listeners->firstSound = nullptr;
    }
    StopMaker();
    if (driver) AbandonDriver(*this);
    // Nothing renders any more: the runs can go, then the soundfont.
    for (Slot& slot : slots) slot.run.reset();
    retiring.clear();
    if (library) delete_fluid_synth(library);
    if (librarySettings) delete_fluid_settings(librarySettings);
    LogRoute::Get().Detach(&err);
}

void SoundEngine::Say(const std::string& line) { LogRoute::Get().Say(err, line); }

// Deleting a FluidSynth driver joins its thread, which can sit in the
// device's poll for seconds when the sound server is slow or gone; the
// window would linger that long after it closed. Instead the thread is
// told to stay in the mixer at its next period, where it touches nothing
// of this back-end, and the driver is kept until the process ends.
void AbandonDriver(SoundEngine& engine) {
    {
        std::lock_guard lock(engine.link->mutex);
        engine.link->closing = true;
        engine.link->engine = nullptr;
    }
    std::lock_guard lock(abandonedMutex);
    AbandonedDrivers().push_back({engine.driver, engine.driverSettings, std::move(engine.link)});
    engine.driver = nullptr;
    engine.driverSettings = nullptr;
    // The engine's own lock went with the link: it gets a fresh one for
    // what is left of its teardown.
    engine.link = std::make_unique<DriverLink>();
    engine.link->engine = &engine;
}

std::unique_ptr<FluidSynthBackend> FluidSynthBackend::Create(const SoundOptions& options, std::ostream& err) {
    InstallLogHooks();

    MusicFiles here = MusicFiles::ForThisProcess();
    MusicFiles files(options.workDir.empty() ? here.WorkDir() : options.workDir,
                     options.exeDir.empty() ? here.ExeDir() : options.exeDir);
    auto engine = std::make_unique<SoundEngine>(err, std::move(files), options.sampleRate, options.offline);

    // Anything there counts; what is no file is told as such below.
    std::vector<fs::path> present;
    for (const fs::path& candidate : options.soundfonts) {
        if (WhyNotAFile(candidate) != kNoSuchFile) present.push_back(candidate);
    }
    if (present.empty()) {
        engine->Say("no soundfont at " + JoinPaths(options.soundfonts) + ", playing silently");
        return nullptr;
    }
    // The device comes first: a machine without sound finds out before a
    // soundfont is read, which would cost it 70 ms of CPU and 15 MB for
    // nothing. (Opening both at once brings the title's first sound only
    // 15-20 ms sooner.)
    if (!options.offline) {
        if (const std::string reasons = OpenDriver(*engine, options); !reasons.empty()) {
            engine->Say("no audio device, playing silently (" + reasons + ")");
            return nullptr;
        }
    }

    engine->librarySettings = NewSynthSettings(options.sampleRate, 1);
    if (engine->librarySettings) engine->library = new_fluid_synth(engine->librarySettings);
    // A broken soundfont is passed over for the next one.
    std::string failures;
    for (const fs::path& candidate : engine->library ? present : std::vector<fs::path>{}) {
        const std::string reason = LoadSoundfont(*engine, candidate);
        if (reason.empty()) break;
        failures += (failures.empty() ? "" : " or ") + candidate.string() + " (" + reason + ")";
    }
    if (!engine->library) {
        engine->Say("cannot start FluidSynth, playing silently");
        return nullptr;
    }
    if (!engine->sfont) {
        engine->Say("cannot load soundfont " + failures + ", playing silently");
        return nullptr;
    }
    if (!failures.empty()) {
        engine->Say("cannot load soundfont " + failures + ", using " + engine->soundfontPath.string());
    }

    engine->StartMaker();
    return std::unique_ptr<FluidSynthBackend>(new FluidSynthBackend(std::move(engine)));
}

std::unique_ptr<SoundBackend> MakeSoundBackend(const SoundOptions& options, std::ostream& err) {
    if (auto backend = FluidSynthBackend::Create(options, err)) return backend;
    return std::make_unique<SilentBackend>();
}

}  // namespace mistrada
