// Pictures and labels drawn straight onto the window. They lie below every
// panel and memo, so they come first.
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

using K = ControlKind;

// Every portrait shares one hidden box at (8, 288), 65 by 97 around a 59 by 89 picture. They cover
// one another exactly, so a shown portrait later in the list lies above an earlier one.
constexpr ControlLayout Portrait(std::string_view name) {
    return {.name = name, .kind = K::Image, .left = 8, .top = 288, .width = 65, .height = 97,
            .visible = false, .pictureWidth = 59, .pictureHeight = 89};
}

// Enemies start hidden, and their box and picture sizes are given separately. Only an enemy passed
// stretch as true is drawn to fill its box.
constexpr ControlLayout Enemy(std::string_view name, int left, int top, int width, int height,
                            int pictureWidth, int pictureHeight, bool stretch = false) {
    return {.name = name, .kind = K::Image, .left = left, .top = top, .width = width,
            .height = height, .visible = false, .stretch = stretch,
            .pictureWidth = pictureWidth, .pictureHeight = pictureHeight};
}

// The list runs from bottom to top. Image1 and the title labels leave visible at its default,
// unlike everything after them. Image1 stretches a 100 by 100 picture over 473 by 253, and the
// labels, of which only Label3 takes clicks, lie above it. Image48 likewise stretches a 32 by 31
// picture to 249 by 209. Label40 turns off autoSize so that its black background fills the fixed
// 260 by 37 box. Label75 starts with no text.
constexpr ControlLayout kSceneGraphics[] = {
    // Title screen.
    {.name = "Image1", .kind = K::Image, .left = 64, .top = 56, .width = 473, .height = 253,
     .stretch = true, .pictureWidth = 100, .pictureHeight = 100},
    {.name = "Label1", .kind = K::Label, .left = 136, .top = 96, .text = "ミストラーダⅢ",
     .font = {.pixelSize = 35, .bold = true, .colour = colours::Red}},
    {.name = "Label2", .kind = K::Label, .left = 168, .top = 144,
     .text = "～帰ってきた伝説、ガルメリオ～", .font = {.pixelSize = 16, .colour = colours::Red}},
    {.name = "Label3", .kind = K::Label, .left = 248, .top = 304, .text = "始めから",
     .font = {.pixelSize = 21, .bold = true, .colour = colours::Black}, .onClick = "Label3Click"},

    // Speakers' portraits, all in one place beside the memo.
    Portrait("Image3"), Portrait("Image4"), Portrait("Image5"), Portrait("Image6"),
    Portrait("Image8"), Portrait("Image9"), Portrait("Image11"), Portrait("Image12"),
    Portrait("Image13"), Portrait("Image14"), Portrait("Image16"), Portrait("Image27"),
    Portrait("Image28"), Portrait("Image29"), Portrait("Image30"), Portrait("Image40"),
    Portrait("Image41"),

    // Enemies, in the middle of the scene.
    Enemy("Image19", 240, 136, 89, 105, 79, 101),
    Enemy("Image21", 264, 112, 57, 121, 56, 118),
    Enemy("Image22", 264, 176, 49, 49, 41, 45),
    Enemy("Image26", 248, 128, 89, 105, 86, 104),
    Enemy("Image36", 240, 128, 105, 105, 111, 99),
    Enemy("Image37", 256, 128, 81, 97, 76, 95),
    Enemy("Image38", 256, 112, 81, 121, 74, 114),
    Enemy("Image47", 272, 184, 49, 41, 43, 38),
    Enemy("Image48", 160, 80, 249, 209, 32, 31, true),
    Enemy("Image50", 240, 112, 81, 137, 74, 132),

    {.name = "Label40", .kind = K::Label, .left = 168, .top = 152, .width = 260, .height = 37,
     .text = "ゲームオーバー", .font = {.pixelSize = 37, .bold = true, .colour = colours::Red},
     .colour = colours::Black, .visible = false, .onClick = "Label40Click", .autoSize = false},

    // Ending credits: the sliding band and the credit line.
    {.name = "Image51", .kind = K::Image, .left = 0, .top = 40, .width = 321, .height = 49,
     .visible = false, .pictureWidth = 314, .pictureHeight = 44},
    {.name = "Label75", .kind = K::Label, .left = 184, .top = 176,
     .font = {.pixelSize = 13, .bold = true, .colour = colours::White}, .visible = false},
};

}  // namespace

// The span views the static array for the whole run.
std::span<const ControlLayout> SceneGraphics() { return kSceneGraphics; }

}  // namespace mistrada
