#pragma once

// The one door between the game and its sound module, shared by both sides.
//
// The module is built from the same sources, by the same compiler, against
// the same libstdc++ as the game, and is only ever loaded from beside the
// game or from the game's own installed library folder: C++ objects
// (SoundOptions, std::ostream, SoundBackend) cross it as they are.

#include <iosfwd>

#include "music/SoundBackend.h"
#include "music/SoundOptions.h"

#define MISTRADA_SOUND_FACTORY "mistrada_make_sound_backend"

extern "C" {
// The FluidSynth back-end, or a SilentBackend after one line on `*err`, as
// MakeSoundBackend makes it. The caller owns the result and deletes it
// through SoundBackend's virtual destructor. `*err` must outlive it.
using MistradaSoundFactory = mistrada::SoundBackend* (*)(const mistrada::SoundOptions* options,
                                                          std::ostream* err);
}
