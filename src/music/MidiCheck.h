#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mistrada {

// What is wrong with a Standard MIDI File, or nothing when it can be played:
// the header, every track's bounds and every event inside are read through
// once. Cheaper than finding out on the audio thread, and it lets the game
// tell the player which file is broken and why in one line.
std::optional<std::string> MidiProblem(std::string_view bytes);

}  // namespace mistrada
