#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/Clocks.h"
#include "support/GameFixture.h"

namespace mistrada::testing {

// A game past its prologue, the hero out on a field panel with the field
// music playing, as the town gate would have left him.
struct FieldGame : Game {
    explicit FieldGame(std::string_view panel = "Panel9") : here(panel) {
        PlayToTavern();
        window.HideControl("Panel3");
        window.ShowControl(panel);
        music.SwitchMusic(Cue::TownMusic, Cue::FieldMusic);
    }

    // The next reseed gives these draws.
    void NextDraws(std::initializer_list<WantedDraw> draws) { clock.Set(FirstClockDrawing(draws)); }

    // A battle begun the way every starter hands it over.
    void Meet(const Enemy& enemy, std::int32_t afterBattle = 1) {
        form.StartBattle(here, enemy, afterBattle, std::string(enemy.name) + "が現れた！！");
    }


    // The places of the right-hand column that are visible.
    std::vector<std::string> PlacesShown() const {
        std::vector<std::string> shown;
        for (int i = 0; i < window.Count(); ++i) {
            const auto& design = window.Design(i);
            if (design.kind == ControlKind::Panel && design.parent.empty() && design.left == 432 &&
                window.IsVisible(i)) {
                shown.emplace_back(design.name);
            }
        }
        return shown;
    }

    // Everything a click might change, to see that one changed nothing.
    struct Snapshot {
        GameState state;
        std::vector<bool> visible;
        std::vector<std::string> texts;
        std::size_t soundCalls;
        int beeps;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        Snapshot s{form.State, {}, {}, sound.calls.size(), window.Beeps()};
        for (int i = 0; i < window.Count(); ++i) {
            s.visible.push_back(window.IsVisible(i));
            s.texts.push_back(window.Text(i));
        }
        return s;
    }

    std::string_view here;
};

// A battle in which the hero has just defended (so nothing else changed)
// and the next click on the message panel is the enemy's turn.
struct EnemyTurnGame : FieldGame {
    EnemyTurnGame(std::int32_t rank, std::int32_t enemyHP, std::int32_t hp) {
        form.State.EnemyRank = rank;
        form.State.HP = hp;
        form.State.MaxHP = 30;
        Meet(Enemy{"カエル", enemyHP, "Image47"});
        form.Click("Label43");
    }
};

}  // namespace mistrada::testing
