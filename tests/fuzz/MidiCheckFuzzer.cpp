// The MIDI check reads whatever file stands where a piece should be: it
// must answer for any bytes, never read past them, and name a problem in
// words a player can read. The scan for the presets a piece plays reads
// the same files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "music/MidiCheck.h"
#include "music/MidiPresets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto problem = mistrada::MidiProblem(bytes);
    const auto played = mistrada::PresetsPlayed(bytes);
    if (problem && !played.empty()) std::abort();  // a broken file plays nothing
    if (problem) {
        // One line, no more: it goes into the player's one line on stderr.
        if (problem->empty() || problem->find('\n') != std::string::npos) std::abort();
        for (const char c : *problem) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) std::abort();
        }
    }
    return 0;
}
