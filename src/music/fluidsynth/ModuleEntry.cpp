// The sound module's only exported symbol. Everything else in the module is
// hidden, so its copies of the game's classes never stand in for the
// game's own.
#include "music/SoundModuleAbi.h"
#include "music/fluidsynth/FluidSynthBackend.h"

extern "C" __attribute__((visibility("default"))) mistrada::SoundBackend* mistrada_make_sound_backend(
    const mistrada::SoundOptions* options, std::ostream* err) {
    return mistrada::MakeSoundBackend(*options, *err).release();
}

// The loader looks the factory up by this name and casts it to this type.
static_assert(std::is_same_v<decltype(&mistrada_make_sound_backend), MistradaSoundFactory>);
