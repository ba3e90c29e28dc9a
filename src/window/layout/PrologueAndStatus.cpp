// The prologue panel and the hero's status panel, top left.
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

using K = ControlKind;

// Shared by the three prologue lines.
constexpr FontStyle kPrologueFont{.pixelSize = 15, .bold = true, .colour = colours::Red};

// Every status line sits in Panel2, and its size is left to ControlLayout's defaults. The text
// given here is what shows at the start.
constexpr ControlLayout StatusLabel(std::string_view name, int left, int top, std::string_view text) {
    return {.name = name, .kind = K::Label, .parent = "Panel2", .left = left, .top = top, .text = text};
}

// Panel1 is the hidden black prologue box, and it is clickable as a whole; its lines step down by
// 24 from 16. The HP line in Panel2 is four labels on top 48: the word at 8, the current value at
// 40, the slash at 56 and the maximum at 64. Image42 starts hidden in a 57 by 65 box two pixels
// left of Image2, holding the same 50 by 60 picture size.
constexpr ControlLayout kControls[] = {
    {.name = "Panel1", .kind = K::Panel, .left = 80, .top = 280, .width = 441, .height = 97,
     .colour = colours::Black, .visible = false, .onClick = "Panel1Click"},
    {.name = "Label4", .kind = K::Label, .parent = "Panel1", .left = 16, .top = 16,
     .text = "あの闘いから300年、世界は平和かのようにみられた。しかし", .font = kPrologueFont},
    {.name = "Label5", .kind = K::Label, .parent = "Panel1", .left = 16, .top = 40,
     .text = "大魔王は死んでいなかった。再び世界は恐怖と残虐の世界に", .font = kPrologueFont},
    {.name = "Label6", .kind = K::Label, .parent = "Panel1", .left = 16, .top = 64,
     .text = "変わってしまった。", .font = kPrologueFont},

    {.name = "Panel2", .kind = K::Panel, .left = 0, .top = 0, .width = 161, .height = 105,
     .colour = colours::White, .bevelInner = Bevel::Raised, .bevelOuter = Bevel::Lowered,
     .bevelWidth = 2, .visible = false},
    StatusLabel("Label9", 8, 8, "剣士　ジェニファ"),
    StatusLabel("Label14", 8, 32, "ＬＶ"),
    StatusLabel("Label15", 40, 32, "1"),
    StatusLabel("Label10", 8, 48, "ＨＰ"),
    StatusLabel("Label11", 40, 48, "10"),
    StatusLabel("Label12", 56, 48, "/"),
    StatusLabel("Label13", 64, 48, "10"),
    StatusLabel("Label16", 8, 64, "装備"),
    StatusLabel("Label17", 16, 80, "銅のつるぎ"),
    StatusLabel("Label18", 96, 72, "所持金"),
    StatusLabel("Label19", 136, 88, "5"),
    // The hero's pictures come after the labels so the title line never hides them.
    {.name = "Image2", .kind = K::Image, .parent = "Panel2", .left = 98, .top = 8, .width = 50,
     .height = 60, .pictureWidth = 50, .pictureHeight = 60},
    {.name = "Image42", .kind = K::Image, .parent = "Panel2", .left = 96, .top = 8, .width = 57,
     .height = 65, .visible = false, .pictureWidth = 50, .pictureHeight = 60},
};

}  // namespace

// The span views the static array for the whole run.
std::span<const ControlLayout> PrologueAndStatus() { return kControls; }

}  // namespace mistrada
