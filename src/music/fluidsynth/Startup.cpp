// Starting and ending the FluidSynth back-end: the soundfont, the sound
// output, and the one line that says why the game plays silently.
#include <memory>
#include <thread>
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

// Loads the first of `present` that loads; returns the failures of those
// tried before it (or of all), and whether the library itself started.
struct SoundfontOutcome {
    bool started = false;
    std::string failures;
};

SoundfontOutcome LoadFirstSoundfont(SoundEngine& engine, const std::vector<fs::path>& present) {
    SoundfontOutcome outcome;
    engine.librarySettings = NewSynthSettings(engine.sampleRate, 1);
    if (engine.librarySettings) engine.library = new_fluid_synth(engine.librarySettings);
    outcome.started = engine.library != nullptr;
    // A broken soundfont is passed over for the next one.
    for (const fs::path& candidate : outcome.started ? present : std::vector<fs::path>{}) {
        const std::string reason = LoadSoundfont(engine, candidate);
        if (reason.empty()) break;
        outcome.failures += (outcome.failures.empty() ? "" : " or ") + candidate.string() + " (" + reason + ")";
    }
    return outcome;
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
    if (streaming) AbandonDriver(*this);
    // Nothing renders any more: the runs can go, then the soundfont.
    for (Slot& slot : slots) slot.run.reset();
    retiring.clear();
    if (library) delete_fluid_synth(library);
    if (librarySettings) delete_fluid_settings(librarySettings);
    LogRoute::Get().Detach(&err);
}

void SoundEngine::Say(const std::string& line) { LogRoute::Get().Say(err, line); }

std::unique_ptr<FluidSynthBackend> FluidSynthBackend::Create(const SoundOptions& options, std::ostream& err) {
    return Create(options, err, DefaultOutputs(options));
}

std::unique_ptr<FluidSynthBackend> FluidSynthBackend::Create(const SoundOptions& options, std::ostream& err,
                                                             const std::vector<OutputChoice>& outputs) {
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
    // The soundfont is read on a second thread while the output connects:
    // the first sound waits for the slower of the two, not for both.
    SoundfontOutcome loaded;
    std::thread loader([&] { loaded = LoadFirstSoundfont(*engine, present); });
    const std::string reasons = options.offline ? std::string() : OpenOutput(*engine, outputs);
    loader.join();
    if (!reasons.empty()) {
        engine->Say("no audio device, playing silently (" + reasons + ")");
        return nullptr;
    }
    if (!loaded.started) {
        engine->Say("cannot start FluidSynth, playing silently");
        return nullptr;
    }
    if (!engine->sfont) {
        engine->Say("cannot load soundfont " + loaded.failures + ", playing silently");
        return nullptr;
    }
    if (!loaded.failures.empty()) {
        engine->Say("cannot load soundfont " + loaded.failures + ", using " + engine->soundfontPath.string());
    }

    engine->StartMaker();
    if (!options.offline) StartStreaming(*engine);
    return std::unique_ptr<FluidSynthBackend>(new FluidSynthBackend(std::move(engine)));
}
std::unique_ptr<SoundBackend> MakeSoundBackend(const SoundOptions& options, std::ostream& err) {
    return MakeSoundBackend(options, err, DefaultOutputs(options));
}

std::unique_ptr<SoundBackend> MakeSoundBackend(const SoundOptions& options, std::ostream& err,
                                               const std::vector<OutputChoice>& outputs) {
    if (auto backend = FluidSynthBackend::Create(options, err, outputs)) return backend;
    return std::make_unique<SilentBackend>();
}

}  // namespace mistrada
