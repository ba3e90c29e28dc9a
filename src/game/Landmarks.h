#pragma once

#include <optional>
#include <string_view>

#include "window/WindowModel.h"

// Facts of the game that every front end reads and none writes down again:
// where its screens begin and where it waits for the player to go on.

namespace mistrada {

// Whether this control, coming into view, begins a new screen: a place in
// the right-hand column (a victory's field among them), an enemy (a
// battle), a question, the prologue, the game over. A message or a menu
// within a screen begins none.
bool BeginsScreen(const WindowModel& window, int control);

// The control whose click goes on where the game shows a message and waits
// for the player (the prologue's page, a battle's message); none where
// nothing waits.
std::optional<std::string_view> WaitingMessage(const WindowModel& window);

}  // namespace mistrada
