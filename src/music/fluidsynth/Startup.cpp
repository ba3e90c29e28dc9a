// Starting and ending the FluidSynth back-end: the soundfont, the sound
// output, and the one line that says why the game plays silently.
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "music/fluidsynth/FluidSynthBackend.h"
#include "music/fluidsynth/FluidSynthLibrary.h"
#include "music/fluidsynth/LibraryMessages.h"
#include "music/fluidsynth/SoundEngine.h"
#include "music/fluidsynth/SoundfontCut.h"
#include "music/fluidsynth/SoundfontViewLoader.h"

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

// Loads `name` (a file, or a view offered under that name) into the
// synthesizer; its id, or FLUID_FAILED with what the library said in `caught`.
int LoadInto(fluid_synth_t* synth, const std::string& name, std::string& caught) {
    LogRoute::Get().BeginCapture();
    int id = FLUID_FAILED;
    {
        GLibMessagesKept kept;
        id = fluid_synth_sfload(synth, name.c_str(), 0);
    }
    caught = LogRoute::Get().EndCapture();
    return id;
}

// The presets and keys the game's pieces play, from whichever of their
// files are there now.
KeysByPreset PiecesKeys(const MusicFiles& files) {
    KeysByPreset keys;
    for (const CueInfo& info : kCues) {
        const auto path = files.Find(info.file);
        if (!path || !WhyNotAFile(*path).empty()) continue;
        std::ifstream in(*path, std::ios::binary);
        Merge(keys, PresetsPlayed(std::string(std::istreambuf_iterator<char>(in), {})));
    }
    return keys;
}

// Loads one soundfont into the engine's library synthesizer, cut down to
// `keys` where it can be; returns why not, or "" when it loaded.
std::string LoadSoundfont(SoundEngine& engine, const fs::path& path, const KeysByPreset& keys) {
    // Never opened unless a file: a FIFO would hold the sound thread up.
    if (std::string why = WhyNotAFile(path); !why.empty()) return why;
    // Checked first: a file that is no soundfont at all would go on to the
    // DLS loader, whose library prints its own complaints to stderr.
    LogRoute::Get().BeginCapture();
    const bool looksRight = fluid_is_soundfont(path.c_str());
    LogRoute::Get().EndCapture();
    if (!looksRight) return "not a SoundFont file";
    // A soundfont that cannot be cut is loaded whole, as it always was.
    std::string name = path.string();
    bool cut = false;
    if (!keys.empty()) {
        auto view = CutSoundfont(path, keys);
        if (auto* cutView = std::get_if<SoundfontView>(&view)) {
            name = SoundfontViewLoader::Offer(std::move(*cutView));
            cut = true;
        }
    }
    std::string caught;
    int id = LoadInto(engine.library, name, caught);
    // Everything was read while loading: the view is not needed again.
    if (cut) SoundfontViewLoader::Withdraw(name);
    if (id == FLUID_FAILED && cut) {
        cut = false;
        id = LoadInto(engine.library, path.string(), caught);
    }
    if (id == FLUID_FAILED) return caught.empty() ? "failed" : caught;
    engine.sfont = fluid_synth_get_sfont_by_id(engine.library, id);
    engine.soundfontPath = path;
    if (cut) engine.cutTo = keys;
    return {};
}

// Whether every piece will be played from its recording, so no soundfont
// is needed unless a piece changes later.
bool AllPiecesBaked(const MusicFiles& files, double sampleRate) {
    for (const CueInfo& info : kCues) {
        const auto path = files.Find(info.file);
        if (!path || !WhyNotAFile(*path).empty()) return false;
        std::ifstream in(*path, std::ios::binary);
        const std::string midi(std::istreambuf_iterator<char>(in), {});
        if (!std::holds_alternative<BakedPiece>(ChooseBaked(files, info.file, *path, midi, sampleRate))) return false;
    }
    return true;
}

}  // namespace

// Returns the failures of those tried before the one that loaded (or of
// all), and whether the library itself started.
SoundfontOutcome LoadFirstSoundfont(SoundEngine& engine, const std::vector<fs::path>& present, bool cut) {
    SoundfontOutcome outcome;
    if (const std::string why = WhyNoFluidSynth(); !why.empty()) {
        outcome.failures = "(" + why + ")";
        return outcome;
    }
    RouteFluidSynthLog();
    engine.librarySettings = NewSynthSettings(engine.sampleRate, 1);
    if (engine.librarySettings) engine.library = new_fluid_synth(engine.librarySettings);
    outcome.started = engine.library != nullptr;
    if (!outcome.started) return outcome;
    fluid_synth_add_sfloader(engine.library, SoundfontViewLoader::NewLoader(engine.librarySettings));
    const KeysByPreset keys = cut ? PiecesKeys(engine.files) : KeysByPreset{};
    // A broken soundfont is passed over for the next one.
    for (const fs::path& candidate : present) {
        const std::string reason = LoadSoundfont(engine, candidate, keys);
        if (reason.empty()) break;
        outcome.failures += (outcome.failures.empty() ? "" : " or ") + candidate.string() + " (" + reason + ")";
    }
    return outcome;
}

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

bool SoundEngine::EnsureSoundfont() {
    if (sfont || soundfontTried) return sfont != nullptr;
    soundfontTried = true;
    if (soundfontChoices.empty()) {
        Say("no soundfont at " + JoinPaths(DefaultSoundfonts()) + ", the pieces that are not baked stay silent");
        return false;
    }
    const SoundfontOutcome loaded = LoadFirstSoundfont(*this, soundfontChoices, cutSoundfont);
    if (!loaded.started) {
        Say("cannot start FluidSynth " + loaded.failures + ", the pieces that are not baked stay silent");
        return false;
    }
    if (!sfont) {
        Say("cannot load soundfont " + loaded.failures + ", the pieces that are not baked stay silent");
        return false;
    }
    return true;
}

fluid_sfont_t* SoundEngine::WholeSoundfont() {
    if (!cutTo) return sfont;
    if (!wholeSfont) {
        std::string caught;
        const int id = LoadInto(library, soundfontPath.string(), caught);
        if (id != FLUID_FAILED) wholeSfont = fluid_synth_get_sfont_by_id(library, id);
    }
    return wholeSfont ? wholeSfont : sfont;
}

std::unique_ptr<FluidSynthBackend> FluidSynthBackend::Create(const SoundOptions& options, std::ostream& err) {
    return Create(options, err, DefaultOutputs(options));
}

std::unique_ptr<FluidSynthBackend> FluidSynthBackend::Create(const SoundOptions& options, std::ostream& err,
                                                             const std::vector<OutputChoice>& outputs) {
    MusicFiles here = MusicFiles::ForThisProcess();
    MusicFiles files(options.workDir.empty() ? here.WorkDir() : options.workDir,
                     options.exeDir.empty() ? here.ExeDir() : options.exeDir);
    auto engine = std::make_unique<SoundEngine>(err, std::move(files), options.sampleRate, options.offline);
    engine->playBaked = options.playBaked;
    engine->cutSoundfont = options.cutSoundfont;

    // Anything there counts; what is no file is told as such below.
    std::vector<fs::path> present;
    for (const fs::path& candidate : options.soundfonts) {
        if (WhyNotAFile(candidate) != kNoSuchFile) present.push_back(candidate);
    }
    engine->soundfontChoices = present;
    // The pieces are looked at, and the soundfont read if one is needed, on
    // a second thread while the output connects: the first sound waits for
    // the slower of the two, not for both. With every piece baked the
    // soundfont waits until a piece needs it.
    bool synthesising = true;
    SoundfontOutcome loaded;
    std::thread loader([&] {
        synthesising = !options.playBaked || !AllPiecesBaked(engine->files, options.sampleRate);
        if (synthesising && !present.empty()) loaded = LoadFirstSoundfont(*engine, present, options.cutSoundfont);
    });
    const std::string reasons = options.offline ? std::string() : OpenOutput(*engine, outputs);
    loader.join();
    if (present.empty() && synthesising) {
        engine->Say("no soundfont at " + JoinPaths(options.soundfonts) + ", playing silently");
        return nullptr;
    }
    if (!reasons.empty()) {
        engine->Say("no audio device, playing silently (" + reasons + ")");
        return nullptr;
    }
    if (!synthesising) {
        engine->StartMaker();
        if (!options.offline) StartStreaming(*engine);
        return std::unique_ptr<FluidSynthBackend>(new FluidSynthBackend(std::move(engine)));
    }
    engine->soundfontTried = true;
    if (!loaded.started) {
        engine->Say("cannot start FluidSynth" + (loaded.failures.empty() ? "" : " " + loaded.failures) +
                    ", playing silently");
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
