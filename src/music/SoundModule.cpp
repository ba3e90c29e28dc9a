#include "music/SoundModule.h"

#include <dlfcn.h>

#include <ostream>
#include <string>

#include "music/DeferredBackend.h"
#include "music/MusicFiles.h"
#include "music/SoundModuleAbi.h"

#ifndef MISTRADA_SOUND_MODULE
#define MISTRADA_SOUND_MODULE "mistrada3-sound.so"
#endif
#ifndef MISTRADA_MODULE_FROM_BIN
#define MISTRADA_MODULE_FROM_BIN "../lib/games/mistrada3"
#endif

namespace mistrada {

namespace fs = std::filesystem;

namespace {

// The same opening as the back-end's own lines.
void SaySilent(std::ostream& err, const std::string& what, const std::string& why) {
    err << "mistrada3: cannot load the sound module " + what + " (" + why + "), playing silently\n"
        << std::flush;
}

std::string JoinPlaces(const std::vector<fs::path>& places) {
    std::string joined;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0) joined += i + 1 == places.size() ? " or " : ", ";
        joined += places[i].string();
    }
    return joined;
}

// dlerror() names the file first; the line names it already.
std::string Reason(const fs::path& place) {
    const char* error = dlerror();
    std::string reason = error ? error : "unknown error";
    const std::string named = place.string() + ": ";
    if (reason.rfind(named, 0) == 0) reason.erase(0, named.size());
    return reason;
}

}  // namespace

std::vector<fs::path> SoundModulePlaces(const fs::path& exeDir) {
    if (exeDir.empty()) return {};
    return {exeDir / MISTRADA_SOUND_MODULE,
            (exeDir / MISTRADA_MODULE_FROM_BIN / MISTRADA_SOUND_MODULE).lexically_normal()};
}

std::unique_ptr<SoundBackend> LoadSoundModule(const SoundOptions& options, std::ostream& err,
                                              const std::vector<fs::path>& places) {
    // An absolute path only: a bare name would send the dynamic loader
    // searching its own list of folders, and the environment's.
    const fs::path* found = nullptr;
    const fs::path* other = nullptr;  // the first place holding something else
    std::string why;
    for (const fs::path& place : places) {
        if (!place.is_absolute()) continue;
        const std::string problem = WhyNotAFile(place);
        if (problem.empty()) {
            found = &place;
            break;
        }
        if (!other && problem != kNoSuchFile) {
            other = &place;
            why = problem;
        }
    }
    if (!found && other) {
        SaySilent(err, other->string(), why);
        return std::make_unique<SilentBackend>();
    }
    if (!found) {
        SaySilent(err, places.empty() ? MISTRADA_SOUND_MODULE : JoinPlaces(places),
                  places.empty() ? "the game's own folder cannot be told" : std::string(kNoSuchFile));
        return std::make_unique<SilentBackend>();
    }

    // Never closed: the back-end made here, its threads and the audio
    // driver it may leave behind all run the module's code until the
    // process ends.
    void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        SaySilent(err, found->string(), Reason(*found));
        return std::make_unique<SilentBackend>();
    }
    auto factory = reinterpret_cast<MistradaSoundFactory>(dlsym(module, MISTRADA_SOUND_FACTORY));
    if (!factory) {
        SaySilent(err, found->string(), Reason(*found));
        return std::make_unique<SilentBackend>();
    }
    return std::unique_ptr<SoundBackend>(factory(&options, &err));
}

std::unique_ptr<DeferredBackend> HeldSoundModule(const SoundOptions& options, std::ostream& err) {
    return std::make_unique<DeferredBackend>(
        [options, &err] { return LoadSoundModule(options, err, SoundModulePlaces(ExecutableDir())); },
        DeferredBackend::Begin::OnStart);
}

}  // namespace mistrada
