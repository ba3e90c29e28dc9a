// The phantom kingdom's flickering sky: the window colour steps through five
// colours while Timer1 runs.
#include <array>

#include "game/Unit1.h"

namespace mistrada {
namespace {

constexpr std::array<Colour, 5> kCycle{colours::White, colours::Red, colours::Blue, colours::Grey,
                                       colours::Yellow};

}  // namespace

void TForm1::Timer1Timer(Sender) {
    // Advanced before use, so the first tick of a run shows red.
    State.ColorPhase = (State.ColorPhase + 1) % static_cast<std::int32_t>(kCycle.size());
    SetWindowColour(kCycle[State.ColorPhase]);
}

}  // namespace mistrada
