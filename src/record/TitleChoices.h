#pragma once

#include <QPointer>
#include <functional>
#include <string_view>
#include <vector>

namespace mistrada {

class FormView;

// The title's choices for recorded games, under "始めから" in its own
// design and at the window's scale: "続きから" (the newest game under way
// that no window plays), "記録" (the list of kept games), "戦いの前から"
// (the newest game, lost in battle, taken up before that battle). Each
// goes with the title: gone once a game begins.
class TitleChoices {
public:
    struct Offer {
        bool continueGame = false;
        bool records = false;
        bool beforeTheBattle = false;
    };
    struct Actions {
        std::function<void()> continueGame;
        std::function<void()> records;
        std::function<void()> beforeTheBattle;
    };

    TitleChoices(FormView& view, Actions actions);
    // Leaves the choices to the view, which may be gone already.
    ~TitleChoices();

    void Show(const Offer& offer);
    void Drop();
    bool Shows(std::string_view name) const;

    // The controls' names, for tests and the keyboard.
    static constexpr std::string_view kContinueName = "Continue";
    static constexpr std::string_view kRecordsName = "Records";
    static constexpr std::string_view kBeforeTheBattleName = "BeforeTheBattle";

private:
    QPointer<FormView> view_;
    Actions actions_;
    std::vector<std::string_view> shown_;
};

}  // namespace mistrada
