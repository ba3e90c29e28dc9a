// Onion Town: the tavern where play begins, the square, the store, the inn
// and the Dragon Castle.
#include "window/layout/LocationParts.h"

namespace mistrada {
namespace {

using namespace location;

// The tavern alone has a raised bevel inside a lowered one.
constexpr PanelLook kTavern{.colour = colours::Black, .inner = Bevel::Raised, .outer = Bevel::Lowered};

// The store's goods are clickable labels; a bought weapon disappears from the shelf.
constexpr ControlLayout Goods(std::string_view name, int top, std::string_view caption,
                              std::string_view onClick) {
    // Every good sits in Panel5 at left 24 in bold 12-pixel type. The tops step by 24, from 40 for
    // the first weapon to 208 for the last herb.
    return {.name = name, .kind = ControlKind::Label, .parent = "Panel5", .left = 24, .top = top,
            .text = caption, .font = {.pixelSize = 12, .bold = true}, .onClick = onClick};
}

// Panel3 takes kTavern. Button42 starts hidden at top 96, which is Button2's place, and it is
// listed after Button2, so once shown it lies above it. The square and Dragon Castle panels hold
// five buttons each, stepping by 32 from 96 to 224. Panel5's exit, Label29 at 232, takes no font
// of its own, unlike the goods. Edit2 and Edit3 share the 105 by 20 box at (24, 8) with a 12-pixel
// font. Panel6 takes kInn, 137 high, with Narrow buttons at 48 and 88; the last one ends at 113.
constexpr ControlLayout kControls[] = {
    Panel("Panel3", kTavern),
    TitleEdit("Edit1", "Panel3", {32, 16, 97, 21}, 13, "冒険者の酒場"),
    Button("Button1", "Panel3", {.top = 56}, "マスターと話す", "Button1Click"),
    Button("Button2", "Panel3", {.top = 96}, "サスライの剣士と話す", "Button2Click"),
    Button("Button42", "Panel3", {.top = 96}, "遺跡の神と話す", "Button42Click", false),
    Button("Button4", "Panel3", {.top = 136}, "嘆きの老人と話す", "Button4Click"),
    Button("Button5", "Panel3", {.top = 176}, "ヌボラさんと話す", "Button5Click"),
    Button("Button3", "Panel3", {.top = 216}, "酒場から出る", "Button3Click"),

    Panel("Panel4"),
    TitleLabel("Label20", "Panel4", 48, "オニオンの街"),
    Picture("Image7", "Panel4"),
    Button("Button6", "Panel4", {.top = 96}, "冒険者の酒場", "Button6Click"),
    Button("Button10", "Panel4", {.top = 128}, "宿屋", "Button10Click"),
    Button("Button9", "Panel4", {.top = 160}, "雑貨屋", "Button9Click"),
    Button("Button8", "Panel4", {.top = 192}, "ドラゴン城", "Button8Click"),
    Button("Button7", "Panel4", {.top = 224}, "街から出る", "Button7Click"),

    Panel("Panel5"),
    TitleEdit("Edit2", "Panel5", {24, 8, 105, 20}, 12, "エドソンの雑貨屋"),
    Goods("Label21", 40, "銀のつるぎ　　　　50", "Label21Click"),
    Goods("Label22", 64, "金のつるぎ　　 　100", "Label22Click"),
    Goods("Label24", 88, "夢心地の斧　 　 200", "Label24Click"),
    Goods("Label23", 112, "破壊のつるぎ　  500", "Label23Click"),
    Goods("Label25", 136, "魔神のつるぎ　 1000", "Label25Click"),
    Goods("Label26", 160, "究極のムチ　 　3000", "Label26Click"),
    Goods("Label27", 184, "薬草　　　　　　　  20", "Label27Click"),
    Goods("Label28", 208, "超薬草　　　　　　 70", "Label28Click"),
    {.name = "Label29", .kind = ControlKind::Label, .parent = "Panel5", .left = 24, .top = 232,
     .text = "店から出る", .onClick = "Label29Click"},

    Panel("Panel6", kInn),
    TitleEdit("Edit3", "Panel6", {24, 8, 105, 20}, 12, "　おフクの宿屋"),
    Button("Button11", "Panel6", Narrow(48), "宿に泊まる", "Button11Click"),
    Button("Button12", "Panel6", Narrow(88), "宿屋から出る", "Button12Click"),

    Panel("Panel7"),
    TitleLabel("Label30", "Panel7", 56, "ドラゴン城"),
    Picture("Image10", "Panel7"),
    Button("Button13", "Panel7", {.top = 96}, "ドラゴン王の部屋", "Button13Click"),
    Button("Button14", "Panel7", {.top = 128}, "姫様の部屋", "Button14Click"),
    Button("Button15", "Panel7", {.top = 160}, "魔法使いの部屋", "Button15Click"),
    Button("Button16", "Panel7", {.top = 192}, "謎の部屋", "Button16Click"),
    Button("Button17", "Panel7", {.top = 224}, "城から出る", "Button17Click"),
};

}  // namespace

// The span views the static array for the whole run.
std::span<const ControlLayout> TownPanels() { return kControls; }

}  // namespace mistrada
