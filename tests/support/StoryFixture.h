#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/Clocks.h"
#include "support/GameFixture.h"
#include "window/Dialogue.h"

namespace mistrada::testing {

// A game past its prologue, the hero standing on `panel` with `music`
// playing, as the way there would have left him. Tests set the story's
// variables in `form.State` themselves.
struct StoryGame : Game {
    explicit StoryGame(std::string_view panel, Cue music) {
        PlayToTavern();
        if (music != Cue::TownMusic) this->music.SwitchMusic(Cue::TownMusic, music);
        if (panel != "Panel3") {
            window.HideControl("Panel3");
            window.ShowControl(panel);
        }
    }

    // The speaker and the speech a memo shows, if it shows a dialogue message.
    std::optional<DialogueParts> Said(std::string_view memo = "Memo5") const {
        return SplitDialogue(window.Text(memo));
    }
};

}  // namespace mistrada::testing
