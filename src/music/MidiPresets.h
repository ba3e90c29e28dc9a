#pragma once

#include <bitset>
#include <compare>
#include <map>
#include <string_view>

namespace mistrada {

// A soundfont preset as a channel selects it.
struct PresetNumber {
    int bank = 0;     // 128: the drum kits
    int program = 0;
    auto operator<=>(const PresetNumber&) const = default;
};

inline constexpr int kDrumBank = 128;

// The keys sounded on each preset.
using KeysByPreset = std::map<PresetNumber, std::bitset<128>>;

// The presets a MIDI file's notes sound on and the keys each plays, read
// the way the synthesizer reads them: every track's messages in time order,
// a bank select (controller 0) and a program change holding on a channel
// until the next, and the tenth channel playing drums, which no bank select
// moves. A note on another bank counts for bank 0 too, where the
// synthesizer may fall back to. Empty for a file that cannot be read.
KeysByPreset PresetsPlayed(std::string_view midi);

// Adds everything in `more` to `into`.
void Merge(KeysByPreset& into, const KeysByPreset& more);

// Whether every key `needed` plays on a preset is among those `held` plays on it.
bool Covers(const KeysByPreset& held, const KeysByPreset& needed);

}  // namespace mistrada
