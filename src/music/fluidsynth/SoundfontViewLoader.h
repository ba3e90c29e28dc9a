#pragma once

#include <fluidsynth.h>

#include <string>

#include "music/fluidsynth/SoundfontView.h"

namespace mistrada {

// Lets the synthesizer load a SoundfontView as if it were a file. A view
// offered here gets a name of its own, which only this loader knows; any
// other name is read as the file it names.
class SoundfontViewLoader {
public:
    // The loader to add to a synthesizer (fluid_synth_add_sfloader), which
    // then owns it.
    static fluid_sfloader_t* NewLoader(fluid_settings_t* settings);

    // Offers `view` under a fresh name, to pass to fluid_synth_sfload, until
    // Withdraw. Each offer's name differs, so no two views are ever taken
    // for the same file by the synthesizer's sample cache.
    static std::string Offer(SoundfontView view);
    static void Withdraw(const std::string& name);
};

}  // namespace mistrada
