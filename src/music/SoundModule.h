#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <vector>

#include "music/DeferredBackend.h"
#include "music/SoundBackend.h"
#include "music/SoundOptions.h"

// The FluidSynth back-end lives in a module of its own, mistrada3-sound.so,
// which the sound's own thread loads: FluidSynth and the forty-odd libraries
// it brings (sound servers, codecs, ...) are never loaded before the
// window's first frame.

namespace mistrada {

// Where the module is looked for, in order: beside the running executable
// (the build tree), then the installed game's library folder, found from
// its bin/ folder. Empty when the executable's folder is not known.
std::vector<std::filesystem::path> SoundModulePlaces(const std::filesystem::path& exeDir);

// On the calling thread: loads the module from the first of `places` that
// exists and makes its back-end. When none exists or it does not load,
// writes one line to `err` and returns a SilentBackend. Only absolute places
// are tried. The module is never unloaded.
std::unique_ptr<SoundBackend> LoadSoundModule(const SoundOptions& options, std::ostream& err,
                                              const std::vector<std::filesystem::path>& places);

// The game's way in: LoadSoundModule from SoundModulePlaces(ExecutableDir())
// on a thread of its own, behind a DeferredBackend, so the window never
// waits for the sound to start. Held: nothing is loaded until the
// DeferredBackend's Start(); what is asked before then is kept.
std::unique_ptr<DeferredBackend> HeldSoundModule(const SoundOptions& options, std::ostream& err);

}  // namespace mistrada
