/*
 * Keeps the run's whole game state in one plain record of 29 int32 fields and 3 strings, zero or
 * empty by default. It also describes each field by name and member pointer, for generic dumps.
 * The table is defined in GameState.cpp in the same order.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace mistrada {

// Every game variable of the run, in one record. Flags hold 0 or 1.
struct GameState {
    std::int32_t Money = 0;
    std::int32_t MaxHP = 0;
    std::int32_t HP = 0;
    std::int32_t Level = 0;
    std::int32_t SpringBathed = 0;
    std::int32_t Roll = 0;
    std::int32_t Weapon = 0;
    std::int32_t EggQuest = 0;
    std::int32_t GatePassed = 0;
    std::int32_t ColorPhase = 0;
    std::int32_t ItemCount = 0;
    std::int32_t HerbCount = 0;
    std::int32_t SuperHerbCount = 0;
    std::int32_t SkillsLearned = 0;
    std::int32_t KeyQuest = 0;
    std::int32_t DemonRealmOpen = 0;
    std::int32_t CreditsTick = 0;
    std::int32_t BattleStep = 0;
    std::int32_t QuestAccepted = 0;
    std::int32_t EnemyHP = 0;
    std::int32_t Damage = 0;
    std::int32_t AfterBattle = 0;
    std::int32_t EnemyRank = 0;
    std::int32_t KingdomStage = 0;
    std::int32_t WizardQuest = 0;
    std::int32_t ThunderLearned = 0;
    std::int32_t PrincessQuest = 0;
    std::int32_t EyePokeLearned = 0;
    std::int32_t TearFound = 0;
    std::string ShopThanksText;
    std::string ShopPoorText;
    std::string EnemyName;

    // The defaulted comparison checks all 32 members in declaration order, so two states are equal
    // only when every field matches.
    friend bool operator==(const GameState&, const GameState&) = default;
};

// The record's fields by name, in declaration order, for dumps and tests.
struct GameStateField {
    std::string_view name;
    // A pointer-to-member, not a value: state.*std::get<...>(member) reads or writes that field of
    // any GameState. The alternative held tells a number from text.
    std::variant<std::int32_t GameState::*, std::string GameState::*> member;
};

extern const std::array<GameStateField, 32> kGameStateFields;

}  // namespace mistrada
