#pragma once

#include <span>
#include <vector>

#include "window/ControlLayout.h"

namespace mistrada {

inline constexpr int kClientWidth = 593;
inline constexpr int kClientHeight = 386;
inline constexpr int kWindowLeft = 276;
inline constexpr int kWindowTop = 170;
inline constexpr std::string_view kWindowCaption = "ミストラーダ3";
inline constexpr std::string_view kWindowName = "Form1";
// A click on the bare window counts as a click on the message panel.
inline constexpr std::string_view kWindowOnClick = "Panel13Click";

// Every control of the window, parents before their children, in the order
// they are stacked: later siblings lie above earlier ones.
std::vector<ControlLayout> FormLayout();

// The groups FormLayout puts together, one per region of the window.
std::span<const ControlLayout> SceneGraphics();     // title, portraits, enemies, game over, credits line
std::span<const ControlLayout> PrologueAndStatus(); // Panel1, Panel2
// The right-hand column of places, one region after another.
std::span<const ControlLayout> TownPanels();        // Onion Town, Panel3 to Panel7
std::span<const ControlLayout> ContinentPanels();   // outside the town to the lost forest
std::span<const ControlLayout> KingdomPanels();     // the phantom kingdom
std::span<const ControlLayout> DemonRealmPanels();  // the demon realm and the demon king's castle
std::span<const ControlLayout> TextAndMenus();      // memos, choice boxes, battle menus, message panel
std::span<const ControlLayout> CreditPanels();      // Panel35, Panel36
std::span<const ControlLayout> TimersAndPlayers();

}  // namespace mistrada
