// The plain ways between places: no chance, no guard, no message.
#include "game/world/Travel.h"

namespace mistrada {
namespace {

using enum Cue;

constexpr TravelMove kMoves[] = {
    // Onion Town: the tavern, the square, the store and the Dragon Castle.
    // Entering a building puts away the watchman, who may still be refusing
    // the way out of town.
    {.handler = "Button3Click", .from = "Panel3", .to = "Panel4",
     .alsoHidden = {"Memo1", "Image3", "Image4", "Image5", "Image6", "Image28"}},
    {.handler = "Button6Click", .from = "Panel4", .to = "Panel3", .alsoHidden = {"Memo5", "Image13"}},
    {.handler = "Label29Click", .from = "Panel5", .to = "Panel4", .alsoHidden = {"Image8", "Memo5"}},
    {.handler = "Button8Click", .from = "Panel4", .to = "Panel7", .alsoHidden = {"Memo5", "Image13"}},
    {.handler = "Button17Click", .from = "Panel7", .to = "Panel4",
     .alsoHidden = {"Memo5", "Image11", "Image12", "Image14", "Image16"}},

    // The Dragon Continent. The spring and the ruins may have left their
    // event music playing, so leaving them always goes back to the field's.
    {.handler = "Button18Click", .from = "Panel9", .to = "Panel4",
     .music = MusicSwitch{FieldMusic, TownMusic}},
    {.handler = "Button24Click", .from = "Panel10", .to = "Panel15"},
    {.handler = "Button37Click", .from = "Panel15", .to = "Panel10", .alsoHidden = {"Image30", "Memo5"},
     .music = MusicSwitch{EventMusic, FieldMusic}},
    {.handler = "Button27Click", .from = "Panel11", .to = "Panel16"},
    {.handler = "Button41Click", .from = "Panel16", .to = "Panel11",
     .alsoHidden = {"Image27", "Image29", "Memo5"}, .music = MusicSwitch{EventMusic, FieldMusic}},
    {.handler = "Button30Click", .from = "Panel14", .to = "Panel17"},
    {.handler = "Button45Click", .from = "Panel17", .to = "Panel14", .alsoHidden = {"Image13", "Memo5"}},

    // The Dragon Plain. Back through the gate the enemies are the
    // continent's again.
    {.handler = "Button48Click", .from = "Panel18", .to = "Panel17", .alsoHidden = {"Image16", "Memo5"},
     .enemyRank = 0},
    {.handler = "Button46Click", .from = "Panel18", .to = "Panel19", .alsoHidden = {"Image16", "Memo5"}},

    // The phantom kingdom, whose colours cycle only while the hero is in it.
    {.handler = "Button67Click", .from = "Panel24", .to = "Panel18",
     .colourCycle = ColourCycle::StopAndBlack, .music = MusicSwitch{TownMusic, FieldMusic}},
    {.handler = "Button68Click", .from = "Panel24", .to = "Panel29"},
    {.handler = "Button70Click", .from = "Panel24", .to = "Panel28"},
    {.handler = "Button77Click", .from = "Panel28", .to = "Panel24",
     .alsoHidden = {"Memo5", "Image14", "Image16", "Image40", "Image41"}},
    {.handler = "Button79Click", .from = "Panel29", .to = "Panel30", .alsoHidden = {"Image14", "Memo5"}},
    {.handler = "Button81Click", .from = "Panel29", .to = "Panel24", .alsoHidden = {"Image14", "Memo5"}},
    {.handler = "Button85Click", .from = "Panel30", .to = "Panel29",
     .alsoHidden = {"Memo5", "Image5", "Image13", "Image14"}},

    // The demon realm's way home leads into the castle of light, not onto
    // the kingdom's square.
    {.handler = "Button87Click", .from = "Panel31", .to = "Panel29", .colourCycle = ColourCycle::Start,
     .music = MusicSwitch{FieldMusic, TownMusic}, .enemyRank = 1},
};

}  // namespace

std::span<const TravelMove> TravelMoves() { return kMoves; }

}  // namespace mistrada
