// The bottom of the window: memos, the battle menus and the message panel,
// and the two question boxes in the middle. Listed in stacking order.
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

using K = ControlKind;

// Used by the battle, item and skill entries.
constexpr FontStyle kMenuFont{.pixelSize = 12, .bold = true, .colour = colours::White};
// Used by the three lines of the message panel.
constexpr FontStyle kMessageFont{.pixelSize = 13, .bold = true, .colour = colours::White};

// Every menu panel sits at (8, 288), the portraits' corner, and is 89 high. Only the width
// differs: 65 for the battle menu and 129 for items and skills.
constexpr ControlLayout MenuPanel(std::string_view name, int width) {
    return {.name = name, .kind = K::Panel, .left = 8, .top = 288, .width = width, .height = 89,
            .colour = colours::Black, .bevelOuter = Bevel::Lowered, .bevelWidth = 2,
            .visible = false};
}

// Entries are clickable labels; an entry passed false starts hidden.
constexpr ControlLayout MenuEntry(std::string_view name, std::string_view parent, int left, int top,
                                std::string_view caption, std::string_view onClick,
                                bool visible = true) {
    return {.name = name, .kind = K::Label, .parent = parent, .left = left, .top = top,
            .text = caption, .font = kMenuFont, .visible = visible, .onClick = onClick};
}

// Both memos fill the box at (80, 288), 441 by 89, which is the same box as the message panel.
// They differ only in colour.
constexpr ControlLayout Memo(std::string_view name, Colour colour) {
    return {.name = name, .kind = K::Memo, .left = 80, .top = 288, .width = 441, .height = 89,
            .font = {.pixelSize = 13, .bold = true}, .colour = colour, .visible = false};
}

// The choice boxes sit mid-window. Their two 25-high buttons at tops 8 and 40 end at 65, inside
// the 73-pixel height.
constexpr ControlLayout ChoicePanel(std::string_view name) {
    return {.name = name, .kind = K::Panel, .left = 232, .top = 144, .width = 113, .height = 73,
            .bevelInner = Bevel::Lowered, .bevelWidth = 2, .visible = false};
}

// The kind lets Panel8 use BitButton and Panel23 use a plain Button with the same geometry.
constexpr ControlLayout ChoiceButton(std::string_view name, ControlKind kind, std::string_view parent,
                                   int top, std::string_view caption, std::string_view onClick) {
    return {.name = name, .kind = kind, .parent = parent, .left = 24, .top = top, .width = 65,
            .height = 25, .text = caption, .onClick = onClick};
}

// The lines have no text at the start. A click on one goes to Panel13Click, just as a click on the
// panel or on the bare window does.
constexpr ControlLayout MessageLine(std::string_view name, int top) {
    return {.name = name, .kind = K::Label, .parent = "Panel13", .left = 16, .top = top,
            .font = kMessageFont, .onClick = "Panel13Click"};
}

// The memos come first, so the message panel and every menu lie above them. Panel26 and Panel27,
// listed last, lie above the battle menu in the same corner. At 129 wide they reach x = 137, over
// the left part of the message panel, which starts at 80.
constexpr ControlLayout kControls[] = {
    Memo("Memo1", colours::White),
    Memo("Memo5", colours::WindowBackground),

    ChoicePanel("Panel8"),
    ChoiceButton("BitBtn1", K::BitButton, "Panel8", 8, "はい", "BitBtn1Click"),
    ChoiceButton("BitBtn2", K::BitButton, "Panel8", 40, "いいえ", "BitBtn2Click"),

    MenuPanel("Panel12", 65),
    MenuEntry("Label34", "Panel12", 16, 9, "攻撃", "Label34Click"),
    MenuEntry("Label41", "Panel12", 16, 24, "特技", "Label41Click"),
    MenuEntry("Label42", "Panel12", 16, 40, "道具", "Label42Click"),
    MenuEntry("Label43", "Panel12", 16, 56, "防御", "Label43Click"),
    MenuEntry("Label44", "Panel12", 16, 72, "逃げる", "Label44Click"),

    {.name = "Panel13", .kind = K::Panel, .left = 80, .top = 288, .width = 441, .height = 89,
     .colour = colours::Black, .bevelOuter = Bevel::Lowered, .bevelWidth = 3, .visible = false,
     .onClick = "Panel13Click"},
    MessageLine("Label35", 8),
    MessageLine("Label36", 32),
    MessageLine("Label37", 56),

    ChoicePanel("Panel23"),
    ChoiceButton("Button65", K::Button, "Panel23", 8, "帰る", "Button65Click"),
    ChoiceButton("Button66", K::Button, "Panel23", 40, "帰らない", "Button66Click"),

    // Items held and skills known are the visible entries of these menus.
    MenuPanel("Panel26", 129),
    MenuEntry("Label60", "Panel26", 8, 8, "薬草", "Label60Click", false),
    MenuEntry("Label61", "Panel26", 8, 24, "超薬草", "Label61Click", false),
    MenuEntry("Label77", "Panel26", 8, 40, "ドラゴンの涙", "Label77Click", false),

    MenuPanel("Panel27", 129),
    MenuEntry("Label62", "Panel27", 8, 8, "ムロマチバクファー", "Label62Click", false),
    MenuEntry("Label63", "Panel27", 8, 24, "イソノワカメデューム", "Label63Click", false),
    MenuEntry("Label65", "Panel27", 8, 40, "ヌボラサンダー", "Label65Click", false),
    MenuEntry("Label76", "Panel27", 8, 56, "究極の目つぶし", "Label76Click", false),
};

}  // namespace

// The span views the static array for the whole run.
std::span<const ControlLayout> TextAndMenus() { return kControls; }

}  // namespace mistrada
