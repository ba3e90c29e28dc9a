/*
 * Checks a running game, reached through a ReplayDriver, against rules that any reachable state
 * must keep. An Invariants is built once from the window's design, where it finds the place
 * panels; each Check then runs every rule in a fixed order and returns the first one broken, by
 * name and with a detail. It keeps state between calls: the clickable controls, found at the first
 * Check, and the story values from the previous Check. Each object should therefore follow one
 * game from its start.
 */
#include "monkey/Invariants.h"

#include <algorithm>

#include "replay/StateDump.h"
#include "window/layout/FormLayout.h"

namespace mistrada::monkey {
namespace {

// Every value the message panel's step may take; no scene uses 11.
constexpr std::array<std::int32_t, 16> kBattleSteps{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 20, 100};

// The item menu's entries, one for each item that can be held.
constexpr std::array<std::string_view, 3> kItemEntries{"Label60", "Label61", "Label77"};

// The status panel's number labels and the field each mirrors.
struct StatusLabel {
    std::string_view label;
    // A pointer to member, so one table both reads the value from any GameState and names the
    // label that mirrors it.
    std::int32_t GameState::*field;
    std::string_view fieldName;
};
constexpr std::array<StatusLabel, 4> kStatusLabels{{
    {"Label19", &GameState::Money, "Money"},
    {"Label11", &GameState::HP, "HP"},
    {"Label13", &GameState::MaxHP, "MaxHP"},
    {"Label15", &GameState::Level, "Level"},
}};

// A label the game updates one click late by design: during the dream at
// the wizard's inn the night is paid but the money label waits for the
// morning, showing the money from before the night.
struct LateLabel {
    // The message panel's step during which the label lags.
    std::int32_t battleStep;
    std::string_view label;
    // How much more the label may show than the field it mirrors.
    std::int32_t behindBy;
};
// Example: at BattleStep 8 with Money at 30, Label19 may show "30" or "80", and both pass.
constexpr std::array<LateLabel, 1> kLateLabels{{
    {8, "Label19", 50},
}};

// Looks up the field behind the label in kStatusLabels, then accepts the text if it equals that
// field plus behindBy for a lag entry matching the current step and label. A label missing from
// kStatusLabels is compared against 0 plus behindBy.
bool ShownLate(const GameState& s, std::string_view label, const std::string& shown) {
    for (const auto& late : kLateLabels) {
        if (late.battleStep == s.BattleStep && late.label == label) {
            std::int32_t field = 0;
            for (const auto& status : kStatusLabels) {
                if (status.label == label) field = s.*status.field;
            }
            if (shown == std::to_string(field + late.behindBy)) return true;
        }
    }
    return false;
}

// The right-hand column holds the places: panels straight on the window at x 432.
constexpr int kPlaceColumn = 432;

std::string_view NameOf(const WindowModel& window, int index) { return window.Design(index).name; }

std::optional<std::string> Broken(std::string detail) { return detail; }

}  // namespace

// Every non-timer control whose click handler the form implements. The result depends only on the
// design and the form, not on what is shown, so Check computes it once and keeps it.
std::vector<int> ClickableControls(const ReplayDriver& game) {
    std::vector<int> out;
    const WindowModel& window = game.Window();
    for (int i = 0; i < window.Count(); ++i) {
        const auto& design = window.Design(i);
        if (design.kind == ControlKind::Timer || design.onClick.empty()) continue;
        if (game.Form().Implements(design.onClick)) out.push_back(i);
    }
    return out;
}

// Narrows the clickable controls to those the window reports as seen on screen right now.
std::vector<int> ClickableNow(const ReplayDriver& game, const std::vector<int>& clickable) {
    std::vector<int> out;
    for (int i : clickable) {
        if (game.Window().SeenOnScreen(i)) out.push_back(i);
    }
    return out;
}

// Timer2 running or Panel35 shown both count as credits, when the game needs no click to go on.
bool CreditsRolling(const ReplayDriver& game) {
    return game.Window().TimerEnabled("Timer2") || game.Window().IsShown("Panel35");
}

// A place is a panel with no parent whose left edge is at the place column. Controls placed
// elsewhere, or nested inside another control, never count.
Invariants::Invariants(const WindowModel& window) {
    for (int i = 0; i < window.Count(); ++i) {
        const auto& design = window.Design(i);
        if (design.kind == ControlKind::Panel && design.parent.empty() && design.left == kPlaceColumn) {
            places_.push_back(i);
        }
    }
}

// The list is filled here rather than in the constructor because it needs the game's form as well
// as its window.
std::optional<Failure> Invariants::Check(const ReplayDriver& game) {
    if (clickable_.empty()) clickable_ = ClickableControls(game);
    using Rule = std::optional<std::string> (Invariants::*)(const ReplayDriver&);
    struct Named {
        std::string_view name;
        Rule rule;
    };
    // The order matters: a state that breaks several rules reports only the first one listed.
    static constexpr Named kRules[] = {
        {"at most one place shown", &Invariants::OnePlace},
        {"no dead end", &Invariants::SomethingLeadsOn},
        {"Money never negative", &Invariants::MoneyNotNegative},
        {"HP at most MaxHP", &Invariants::HPWithinMax},
        {"item entries match ItemCount", &Invariants::ItemsAsHeld},
        {"status labels match the state", &Invariants::StatusAsState},
        {"BattleStep from its table", &Invariants::BattleStepInTable},
        {"story never moves back", &Invariants::StoryMovesForward},
    };
    for (const auto& [name, rule] : kRules) {
        if (auto detail = (this->*rule)(game)) return Failure{std::string(name), *detail};
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::MoneyNotNegative(const ReplayDriver& game) {
    const std::int32_t money = game.Form().State.Money;
    if (money >= 0) return std::nullopt;
    return Broken("Money " + std::to_string(money));
}

std::optional<std::string> Invariants::HPWithinMax(const ReplayDriver& game) {
    const GameState& s = game.Form().State;
    if (s.HP <= s.MaxHP) return std::nullopt;
    return Broken("HP " + std::to_string(s.HP) + ", MaxHP " + std::to_string(s.MaxHP));
}

std::optional<std::string> Invariants::BattleStepInTable(const ReplayDriver& game) {
    const std::int32_t step = game.Form().State.BattleStep;
    if (std::find(kBattleSteps.begin(), kBattleSteps.end(), step) != kBattleSteps.end()) return std::nullopt;
    return Broken("BattleStep " + std::to_string(step));
}

// Counts the place panels that are visible and collects their names for the detail. Zero places
// shown passes; only two or more fail.
std::optional<std::string> Invariants::OnePlace(const ReplayDriver& game) {
    std::string shown;
    int count = 0;
    for (int i : places_) {
        if (!game.Window().IsVisible(i)) continue;
        ++count;
        shown += (shown.empty() ? "" : ", ") + std::string(NameOf(game.Window(), i));
    }
    if (count > 1) return Broken("places shown: " + shown);
    return std::nullopt;
}

// No click is needed once the window is closed, while Label40 shows, or while the credits roll.
// Otherwise at least one shown control must have a handler.
std::optional<std::string> Invariants::SomethingLeadsOn(const ReplayDriver& game) {
    const WindowModel& window = game.Window();
    if (window.Closed() || window.IsShown("Label40") || CreditsRolling(game)) return std::nullopt;
    if (!ClickableNow(game, clickable_).empty()) return std::nullopt;
    return Broken("no shown control has a click handler (BattleStep " + std::to_string(game.Form().State.BattleStep) +
                  ")");
}

std::optional<std::string> Invariants::ItemsAsHeld(const ReplayDriver& game) {
    int visible = 0;
    // Each visible entry counts once, so ItemCount 2 passes only with exactly two of the three
    // entries visible.
    for (auto entry : kItemEntries) visible += game.Window().IsVisible(entry) ? 1 : 0;
    const std::int32_t count = game.Form().State.ItemCount;
    if (visible == count) return std::nullopt;
    return Broken("ItemCount " + std::to_string(count) + ", entries visible " + std::to_string(visible));
}

std::optional<std::string> Invariants::StatusAsState(const ReplayDriver& game) {
    // The player reads them only while the status panel shows.
    if (!game.Window().IsShown("Panel2")) return std::nullopt;
    for (const auto& status : kStatusLabels) {
        const std::string want = std::to_string(game.Form().State.*status.field);
        const std::string& shown = game.Window().Text(status.label);
        // A mismatch fails unless it is the known one-click lag, and the detail quotes both the
        // label's text and the field's value.
        if (shown != want && !ShownLate(game.Form().State, status.label, shown)) {
            return Broken(std::string(status.label) + " shows \"" + shown + "\", " + std::string(status.fieldName) +
                          " is " + want);
        }
    }
    return std::nullopt;
}

// Compares each story field with its value at the previous call, kept in story_. Every entry is
// updated even after a drop is found, so the next call compares against the current values. Only
// the first field that dropped is reported, and its name comes from the kGameStateFields entry
// with the same member pointer.
std::optional<std::string> Invariants::StoryMovesForward(const ReplayDriver& game) {
    const GameState& s = game.Form().State;
    std::optional<std::string> broken;
    for (std::size_t i = 0; i < kStory.size(); ++i) {
        const std::int32_t now = s.*kStory[i];
        if (now < story_[i] && !broken) {
            for (const auto& field : kGameStateFields) {
                const auto* member = std::get_if<std::int32_t GameState::*>(&field.member);
                if (member && *member == kStory[i]) {
                    broken = std::string(field.name) + " went from " + std::to_string(story_[i]) + " to " +
                             std::to_string(now);
                }
            }
        }
        story_[i] = now;
    }
    return broken;
}

}  // namespace mistrada::monkey
