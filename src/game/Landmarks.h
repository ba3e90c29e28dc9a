#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "window/WindowModel.h"

namespace mistrada::landmarks {

// The game's own facts that the front ends (the desktop window, the replay
// driver and the record, the browser page) need to know by name. They are
// written down here once; a front end that needs another one adds it here.

// The title's "始めから": the click that begins a new game.
inline constexpr std::string_view kNewGame = "Label3";
// The prologue's pages: a click turns to the next.
inline constexpr std::string_view kPrologue = "Panel1";
// The game-over screen's "ゲームオーバー": shown once a battle is lost; its
// click ends the program.
inline constexpr std::string_view kGameOver = "Label40";
// The phantom kingdom's colour cycle: while it runs, the window's colour
// changes at every tick.
inline constexpr std::string_view kColourCycle = "Timer1";
// The battle's message panel and its three lines, top to bottom.
inline constexpr std::string_view kMessagePanel = "Panel13";
inline constexpr std::array<std::string_view, 3> kMessageLines = {"Label35", "Label36", "Label37"};
// The money on the status panel: its layout leaves room for three digits
// while the shop's goods cost up to 3,000.
inline constexpr std::string_view kMoney = "Label19";

// The panels that hold a menu of choices, with the keyboard's order among
// them: a lower rank is visited first. The places of the right-hand column
// come before all of them, everything else after.
struct MenuPanel {
    std::string_view panel;
    int rank;
};
inline constexpr std::array<MenuPanel, 5> kMenuPanels = {{
    {"Panel12", 1},  // the battle commands
    {"Panel26", 2},  // the items
    {"Panel27", 2},  // the skills
    {"Panel8", 3},   // yes / no
    {"Panel23", 3},  // go back / stay
}};
// True once the game is over: the game-over screen, or the window closed by
// the game itself (the credits).
inline bool GameHasEnded(const WindowModel& window) { return window.Closed() || window.IsShown(kGameOver); }

// True while the phantom kingdom's colour cycle runs.
inline bool ColoursCycling(const WindowModel& window) {
    const auto cycle = window.Find(kColourCycle);
    return cycle && window.TimerEnabled(*cycle);
}

// True while the title offers a new game, before any was begun.
inline bool OnTitle(const WindowModel& window) { return !window.Closed() && window.IsShown(kNewGame); }

// A place: a panel straight on the window, in the right-hand column (the
// tavern, the shop, a field, ...).
bool IsPlace(const WindowModel& window, int index);
// The control that shows a place's title: its first label or edit box
// without a click handler.
std::optional<int> PlaceTitleOf(const WindowModel& window, int place);
// The place shown now, if any (none on the title, in the prologue, in a
// battle).
std::optional<int> ShownPlace(const WindowModel& window);

// The panels whose clickable entries are a menu's items rather than
// buttons of their own: the battle commands, the items, the skills and
// the shop, whose goods are its shelf.
inline constexpr std::array<std::string_view, 4> kMenus = {"Panel12", "Panel26", "Panel27", "Panel5"};
bool IsMenu(std::string_view panel);

// The price of the shop's goods this label shows, and the word a price is
// said with.
std::optional<int> PriceOf(std::string_view label);
inline constexpr std::string_view kMoneyUnit = "ゴールド";

// Whether the picture shows a battle's enemy (the one the game state's
// EnemyName names).
bool IsEnemyPicture(std::string_view picture);

}  // namespace mistrada::landmarks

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
