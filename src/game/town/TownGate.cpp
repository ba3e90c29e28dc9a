// The gate of Onion Town, shut by the king's order until his quest is taken.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::Button7Click(Sender) {
    if (State.QuestAccepted == 0) {
        // The watchman stays in view until the hero enters a building.
        ShowControl("Image13");
        ShowControl("Memo5");
        ShowDialogue("Memo5", "見張り", "「国王の命令でここを通すなとのことです。どおか、お引取り願いたい。」");
        return;
    }
    SwitchMusic(Cue::TownMusic, Cue::FieldMusic);
    HideControl("Panel4");
    ShowControl("Panel9");
}

}  // namespace mistrada
