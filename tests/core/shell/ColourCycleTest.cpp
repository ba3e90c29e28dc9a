/*
 * Checks the window-colour cycle run by Timer1 once play has reached the tavern: each tick shows
 * the next of five colours, and a stopped timer neither ticks nor loses its place.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

TEST(ColourCycleTest, TheFirstTickShowsRedAndTheCycleHasFiveColours) {
    Game game;
    game.PlayToTavern();
    game.window.SetTimerEnabled("Timer1", true);
    // Six ticks go all the way round and back to red, which leaves ColorPhase at 1.
    const Colour expected[] = {colours::Red, colours::Blue, colours::Grey, colours::Yellow, colours::White,
                               colours::Red};
    for (const Colour colour : expected) {
        game.form.Tick("Timer1");
        EXPECT_EQ(game.window.WindowColour(), colour) << "phase " << game.form.State.ColorPhase;
    }
    EXPECT_EQ(game.form.State.ColorPhase, 1);
}

TEST(ColourCycleTest, ARestartedCycleGoesOnWhereItStopped) {
    Game game;
    game.PlayToTavern();
    game.window.SetTimerEnabled("Timer1", true);
    for (int i = 0; i < 4; ++i) game.form.Tick("Timer1");
    EXPECT_EQ(game.window.WindowColour(), colours::Yellow);

    // Painting the window black while the timer is stopped shows that a disabled tick does not
    // repaint it.
    game.window.SetTimerEnabled("Timer1", false);
    game.window.SetWindowColour(colours::Black);
    game.form.Tick("Timer1");  // a stopped timer does not tick
    EXPECT_EQ(game.window.WindowColour(), colours::Black);

    game.window.SetTimerEnabled("Timer1", true);
    // The fifth colour follows the fourth, so the cycle resumes where it stopped rather than
    // starting again at red.
    game.form.Tick("Timer1");
    EXPECT_EQ(game.window.WindowColour(), colours::White);
}

}  // namespace
}  // namespace mistrada
