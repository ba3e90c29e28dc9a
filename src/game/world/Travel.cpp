// A plain move from one place to another.
#include "game/Unit1.h"
#include "game/world/Travel.h"

namespace mistrada {

void TForm1::Travel(const TravelMove& move) {
    // alsoHidden always has six slots, and shorter lists leave the rest empty; those are skipped.
    for (std::string_view control : move.alsoHidden) {
        if (!control.empty()) HideControl(control);
    }
    // The old place goes before the new one appears.
    HideControl(move.from);
    ShowControl(move.to);

    switch (move.colourCycle) {
        case ColourCycle::Unchanged:
            break;
        case ColourCycle::StopAndBlack:
            SetTimerEnabled("Timer1", false);
            SetWindowColour(colours::Black);
            break;
        case ColourCycle::Start:
            SetTimerEnabled("Timer1", true);
            break;
    }
    if (move.music) SwitchMusic(move.music->from, move.music->to);
    // Tested for presence, not value, so a rank of 0, as Button48Click sets, is still written.
    if (move.enemyRank) State.EnemyRank = *move.enemyRank;
}

}  // namespace mistrada
