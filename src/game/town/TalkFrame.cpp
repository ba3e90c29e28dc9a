// The frame every conversation shares: memo up, the speaker's portrait in
// front, the place's other portraits away, then the message.
#include "game/town/TalkFrame.h"

#include <stdexcept>

#include "game/Unit1.h"

namespace mistrada {

const TalkRule& FirstMatch(std::span<const TalkRule> rules, const GameState& state) {
    for (const auto& rule : rules) {
        if (rule.when == nullptr || rule.when(state)) return rule;
    }
    throw std::logic_error("talk table without a row for this story state");
}

void TForm1::Talk(const TalkPlace& place, std::string_view portrait, std::span<const TalkRule> rules) {
    ShowControl(place.memo);
    ShowControl(portrait);
    for (auto other : place.portraits) {
        if (other != portrait) HideControl(other);
    }
    const TalkRule& rule = FirstMatch(rules, State);
    if (!rule.speaker.empty()) ShowDialogue(place.memo, rule.speaker, rule.speech);
    if (rule.effect != nullptr) (this->*rule.effect)();
}

}  // namespace mistrada
