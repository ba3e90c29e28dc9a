#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "music/MidiPresets.h"
#include "music/fluidsynth/SoundfontView.h"

namespace mistrada {

// The soundfont at `path` cut down to the presets `keys` names and, within
// them, to the zones and samples those keys can sound, so that those notes
// sound exactly as from the whole file. Otherwise why it cannot be cut (not
// a SoundFont 2 file, compressed or 24-bit or ROM samples, a preset it
// lacks), and then the whole file is the one to load.
std::variant<SoundfontView, std::string> CutSoundfont(const std::filesystem::path& path, const KeysByPreset& keys);

}  // namespace mistrada
