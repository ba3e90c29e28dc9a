// The demon realm behind the door of light and the demon king's castle.
#include "window/layout/LocationParts.h"

namespace mistrada {
namespace {

using namespace location;

// Each panel is laid out as in the continent table: panel, title, picture, then buttons. Panel34
// differs: Button100, Button101 and Button102 all take Narrow(128), the same argument, and the
// latter two pass an extra false, while Button99 takes Narrow(192). Panel31 to Panel33 share the
// title 魔界 and use the 40-pixel spacing from top 104.
constexpr ControlLayout kControls[] = {
    Panel("Panel31"),
    TitleLabel("Label70", "Panel31", 72, "魔界"),
    Picture("Image44", "Panel31"),
    Button("Button88", "Panel31", {.top = 104}, "北", "Button88Click"),
    Button("Button89", "Panel31", {.top = 144}, "東", "Button89Click"),
    Button("Button90", "Panel31", {.top = 184}, "西", "Button90Click"),
    Button("Button87", "Panel31", {.top = 224}, "幻の王国に戻る", "Button87Click"),

    Panel("Panel32"),
    TitleLabel("Label71", "Panel32", 72, "魔界"),
    Picture("Image45", "Panel32"),
    Button("Button91", "Panel32", {.top = 104}, "北", "Button91Click"),
    Button("Button92", "Panel32", {.top = 144}, "東", "Button92Click"),
    Button("Button93", "Panel32", {.top = 184}, "西", "Button93Click"),
    Button("Button94", "Panel32", {.top = 224}, "南", "Button94Click"),

    Panel("Panel33"),
    TitleLabel("Label72", "Panel33", 72, "魔界"),
    Picture("Image46", "Panel33"),
    Button("Button95", "Panel33", {.top = 104}, "大魔王の城", "Button95Click"),
    Button("Button96", "Panel33", {.top = 144}, "東", "Button96Click"),
    Button("Button97", "Panel33", {.top = 184}, "西", "Button97Click"),
    Button("Button98", "Panel33", {.top = 224}, "南", "Button98Click"),

    Panel("Panel34"),
    TitleLabel("Label73", "Panel34", 48, "大魔王の城"),
    Picture("Image49", "Panel34"),
    Button("Button100", "Panel34", Narrow(128), "前に進む", "Button100Click"),
    Button("Button101", "Panel34", Narrow(128), "前に進む", "Button101Click", false),
    Button("Button102", "Panel34", Narrow(128), "大魔王と戦う", "Button102Click", false),
    Button("Button99", "Panel34", Narrow(192), "城から出る", "Button99Click"),
};

}  // namespace

// Returns a view over the static table in the order listed, each panel before its children.
std::span<const ControlLayout> DemonRealmPanels() { return kControls; }

}  // namespace mistrada
