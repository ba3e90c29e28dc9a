#pragma once

#include <optional>

#include "text/Language.h"

namespace mistrada {

// What the player has chosen around the game: how it is shown and heard.
// Nothing of the game itself, which has a record of its own.
struct PlayerSettings {
    // The window's zoom; none: the largest whole zoom that leaves the
    // window at most three quarters of the screen's height, chosen at start.
    std::optional<double> zoom;
    bool fullScreen = false;
    int musicVolume = 100;  // percent, 0 to 100
    bool musicMuted = false;
    bool beepMuted = false;
    // Off by default, so the game stays as it was.
    bool softenFlashing = false;
    bool musicRepeats = false;
    // The language chosen from the menu; none: the desktop's.
    std::optional<Language> language;
    // The player has answered whether to soften the flashing, once.
    bool flashingAsked = false;
    // The window's top-left corner where the player left it.
    std::optional<int> windowX;
    std::optional<int> windowY;

    bool operator==(const PlayerSettings&) const = default;
};

// The music's gain for the back-end, 0 to 1.
inline float MusicGain(const PlayerSettings& settings) {
    return settings.musicMuted ? 0.0f : static_cast<float>(settings.musicVolume) / 100.0f;
}

}  // namespace mistrada
