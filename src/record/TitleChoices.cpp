/*
 * Adds the title's choices for recorded games to the view as controls and removes them again. Show
 * places each offered choice below the one before and notes its name in shown_, and Drop removes
 * exactly those names. The view is held through a QPointer, so Drop and the destructor leave a
 * view that is already destroyed alone.
 */
#include "record/TitleChoices.h"

#include <algorithm>

#include "game/Landmarks.h"
#include "qt/FormView.h"
#include "record/TitleTexts.h"

namespace mistrada {

TitleChoices::TitleChoices(FormView& view, Actions actions) : view_(&view), actions_(std::move(actions)) {}

TitleChoices::~TitleChoices() {
    if (view_) Drop();
}

void TitleChoices::Show(const Offer& offer) {
    // Dropping first means a second Show replaces the controls rather than adding them twice.
    Drop();
    if (!view_) return;
    const struct {
        bool offered;
        std::string_view name;
        std::string_view text;
        const std::function<void()>& action;
    } choices[] = {
        {offer.continueGame, kContinueName, title_texts::kContinue, actions_.continueGame},
        {offer.beforeTheBattle, kBeforeTheBattleName, title_texts::kBeforeTheBattle, actions_.beforeTheBattle},
        {offer.records, kRecordsName, title_texts::kRecords, actions_.records},
    };
    // Each below the one before, the first below "始めから".
    std::string_view below = landmarks::kNewGame;
    for (const auto& choice : choices) {
        // A choice that is not offered leaves the chain unbroken: when only continuing and records
        // are offered, records goes directly below continue.
        if (!choice.offered) continue;
        const std::function<void()>& action = choice.action;
        // The lambda keeps its own copy of the std::function, and the control does nothing when
        // the action is empty.
        view_->AddControlBelow(below, choice.name, choice.text, [action] {
            if (action) action();
        });
        // The names are views of static constants, so the entries in shown_ stay valid.
        shown_.push_back(choice.name);
        below = choice.name;
    }
}

void TitleChoices::Drop() {
    if (view_) {
        for (const std::string_view name : shown_) view_->RemoveAddedControl(name);
    }
    shown_.clear();
}

bool TitleChoices::Shows(std::string_view name) const {
    return std::find(shown_.begin(), shown_.end(), name) != shown_.end();
}

}  // namespace mistrada
