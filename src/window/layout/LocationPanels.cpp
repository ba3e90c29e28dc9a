// The column of places on the right. One panel is visible at a time and it
// is the hero's position.
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

using K = ControlKind;

constexpr ControlLayout Button(std::string_view name, std::string_view parent, int top,
                             std::string_view caption, std::string_view onClick,
                             bool visible = true) {
    return {.name = name, .kind = K::Button, .parent = parent, .left = 24, .top = top,
            .width = 121, .height = 25, .text = caption, .visible = visible, .onClick = onClick};
}

constexpr ControlLayout kControls[] = {
    // The adventurers' tavern in Onion Town, where play begins.
    {.name = "Panel3", .kind = K::Panel, .left = 432, .top = 0, .width = 161, .height = 265,
     .colour = colours::Black, .bevelInner = Bevel::Raised, .bevelOuter = Bevel::Lowered,
     .bevelWidth = 2, .visible = false},
    {.name = "Edit1", .kind = K::Edit, .parent = "Panel3", .left = 32, .top = 16, .width = 97,
     .height = 21, .text = "冒険者の酒場", .font = {.pixelSize = 13, .bold = true}},
    Button("Button1", "Panel3", 56, "マスターと話す", "Button1Click"),
    Button("Button2", "Panel3", 96, "サスライの剣士と話す", "Button2Click"),
    Button("Button4", "Panel3", 136, "嘆きの老人と話す", "Button4Click"),
    Button("Button5", "Panel3", 176, "ヌボラさんと話す", "Button5Click"),
    Button("Button42", "Panel3", 96, "遺跡の神と話す", "Button42Click", false),
    Button("Button3", "Panel3", 216, "酒場から出る", "Button3Click"),
};

}  // namespace

std::span<const ControlLayout> LocationPanels() { return kControls; }

}  // namespace mistrada
