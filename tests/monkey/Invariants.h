#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameState.h"
#include "replay/ReplayDriver.h"

namespace mistrada::monkey {

// A rule a player relies on, broken: which one and what was seen.
struct Failure {
    std::string invariant;
    std::string detail;
};

// The rules a player relies on, checked on a game after every event. Story
// variables are remembered from one check to the next, so one Invariants
// watches one game from its start.
class Invariants {
public:
    explicit Invariants(const WindowModel& window);

    // The first rule the game breaks now, if any.
    std::optional<Failure> Check(const ReplayDriver& game);

    // The story's variables, which only ever move forward.
    static constexpr std::array<std::int32_t GameState::*, 13> kStory{
        &GameState::QuestAccepted, &GameState::EggQuest,       &GameState::GatePassed,
        &GameState::SpringBathed,  &GameState::KingdomStage,   &GameState::WizardQuest,
        &GameState::SkillsLearned, &GameState::PrincessQuest,  &GameState::KeyQuest,
        &GameState::DemonRealmOpen, &GameState::ThunderLearned, &GameState::EyePokeLearned,
        &GameState::TearFound,
    };

private:
    // Each rule returns what it saw when broken, nothing when kept.
    std::optional<std::string> OnePlace(const ReplayDriver& game);
    std::optional<std::string> SomethingLeadsOn(const ReplayDriver& game);
    std::optional<std::string> MoneyNotNegative(const ReplayDriver& game);
    std::optional<std::string> HPWithinMax(const ReplayDriver& game);
    std::optional<std::string> ItemsAsHeld(const ReplayDriver& game);
    std::optional<std::string> StatusAsState(const ReplayDriver& game);
    std::optional<std::string> BattleStepInTable(const ReplayDriver& game);
    std::optional<std::string> StoryMovesForward(const ReplayDriver& game);

    std::vector<int> places_;     // the 26 location panels
    std::vector<int> clickable_;  // controls whose click has a handler the game knows
    std::array<std::int32_t, kStory.size()> story_{};
};

// The controls a player could click now: shown on screen, with a click
// handler the game implements. The bare window is not among them.
std::vector<int> ClickableNow(const ReplayDriver& game, const std::vector<int>& clickable);

// Every control whose click has a handler the game implements.
std::vector<int> ClickableControls(const ReplayDriver& game);

// The credits are rolling: Timer2 runs them, and ticks alone lead on.
bool CreditsRolling(const ReplayDriver& game);

}  // namespace mistrada::monkey
