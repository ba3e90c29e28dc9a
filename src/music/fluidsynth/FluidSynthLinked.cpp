// For programs linked with FluidSynth: it is always there.
#include "music/fluidsynth/FluidSynthLibrary.h"

namespace mistrada {

std::string WhyNoFluidSynth() { return {}; }

}  // namespace mistrada
