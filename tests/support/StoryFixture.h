#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/GameFixture.h"
#include "window/Dialogue.h"

namespace mistrada::testing {

// The first millisecond of the day, from `from` on, whose reseed makes the
// first draw of 0..n-1 come out as `wanted`. Worked out from the
// generator's formula (seed := seed × 134775813 + 1, value := seed × n >> 32)
// rather than from the game's own generator.
inline std::uint32_t ClockGiving(std::int32_t n, std::int32_t wanted, std::uint32_t from = 0) {
    for (std::uint32_t ms = from; ms < kMillisecondsPerDay; ++ms) {
        const std::uint32_t seed = ms * 134775813u + 1u;
        if (static_cast<std::int32_t>((std::uint64_t{seed} * static_cast<std::uint32_t>(n)) >> 32) == wanted)
            return ms;
    }
    throw std::logic_error("no millisecond of the day gives that draw");
}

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
    // The message panel's three lines.
    std::string Lines() const {
        return window.Text("Label35") + "|" + window.Text("Label36") + "|" + window.Text("Label37");
    }
    bool OnlyPlaying(Cue cue) const {
        for (const auto& info : kCues) {
            if (Playing(info.cue) != (info.cue == cue)) return false;
        }
        return true;
    }
};

}  // namespace mistrada::testing
