/*
 * Supplies the default soundfont list, in the order SoundOptions tries them.
 */
#include "music/SoundOptions.h"

namespace mistrada {

std::vector<std::filesystem::path> DefaultSoundfonts() {
    return {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};
}

}  // namespace mistrada
