// The credits' black bands, the two timers and the unseen music players.
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

using K = ControlKind;

// The black bands that frame the credits' sliding picture, leaving a slot
// between x 257 and 312.
constexpr ControlLayout kCreditPanels[] = {
    {.name = "Panel35", .kind = K::Panel, .left = 0, .top = 16, .width = 257, .height = 81,
     .colour = colours::Black, .visible = false},
    {.name = "Panel36", .kind = K::Panel, .left = 312, .top = 16, .width = 273, .height = 81,
     .colour = colours::Black, .visible = false},
};

constexpr ControlLayout MediaPlayer(std::string_view name, int left) {
    // Wholly above the client area: never seen, never clicked.
    return {.name = name, .kind = K::MediaPlayer, .left = left, .top = -40, .width = 29, .height = 30};
}

constexpr ControlLayout kTimersAndPlayers[] = {
    {.name = "Timer1", .kind = K::Timer, .interval = 150, .onTimer = "Timer1Timer"},
    {.name = "Timer2", .kind = K::Timer, .interval = 1000, .onTimer = "Timer2Timer"},
    MediaPlayer("MediaPlayer1", 0), MediaPlayer("MediaPlayer2", 32),
    MediaPlayer("MediaPlayer3", 64), MediaPlayer("MediaPlayer4", 96),
    MediaPlayer("MediaPlayer5", 128), MediaPlayer("MediaPlayer6", 160),
    MediaPlayer("MediaPlayer7", 192),
};

}  // namespace

std::span<const ControlLayout> CreditPanels() { return kCreditPanels; }
std::span<const ControlLayout> TimersAndPlayers() { return kTimersAndPlayers; }

}  // namespace mistrada
