#pragma once

#include <string>

namespace mistrada {

// Whether FluidSynth can be used, loading it if the program was not linked
// with it; "" when it can, else why not. Called before the first FluidSynth
// call: the game's sound module loads the library only when a piece is to
// be synthesised (FluidSynthOnDemand.cpp), the tests link it
// (FluidSynthLinked.cpp).
std::string WhyNoFluidSynth();

}  // namespace mistrada
