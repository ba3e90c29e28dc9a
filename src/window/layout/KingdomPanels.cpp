// The phantom kingdom: its square, the wizard's inn, the magic house, the
// castle of light and its barracks.
#include "window/layout/LocationParts.h"

namespace mistrada {
namespace {

using namespace location;

// Each panel comes before its own children, as FormLayout requires. Panel24 and Panel29 are seen
// from outside, with a title label and a picture. Their buttons start at 104 and step by 40 down
// to 224, so the last ends at 249, inside the 265-pixel panel. Panel25 takes kInn, 137 high, with
// Narrow buttons that are 113 wide at left 24. Panel28 and Panel30 take kRoom, which is black,
// with title edits and buttons from 56 to 216. Names need not follow screen order: Button76, at
// top 136, sits above Button75 at 176.
constexpr ControlLayout kControls[] = {
    Panel("Panel24"),
    TitleLabel("Label57", "Panel24", 56, "幻の王国"),
    Picture("Image39", "Panel24"),
    Button("Button68", "Panel24", {.top = 104}, "光の城", "Button68Click"),
    Button("Button69", "Panel24", {.top = 144}, "宿屋", "Button69Click"),
    Button("Button70", "Panel24", {.top = 184}, "魔法の館", "Button70Click"),
    Button("Button67", "Panel24", {.top = 224}, "王国を出る", "Button67Click"),

    Panel("Panel25", kInn),
    TitleEdit("Edit4", "Panel25", {24, 8, 105, 20}, 12, " 魔法使いの宿屋"),
    Button("Button71", "Panel25", Narrow(48), "宿に泊まる", "Button71Click"),
    Button("Button72", "Panel25", Narrow(88), "宿屋から出る", "Button72Click"),

    Panel("Panel28", kRoom),
    TitleEdit("Edit5", "Panel28", {48, 16, 65, 21}, 13, "魔法の館"),
    Button("Button73", "Panel28", {.top = 56}, "究極の魔法使いと話す", "Button73Click"),
    Button("Button74", "Panel28", {.top = 96}, "ロクタ先生と話す", "Button74Click"),
    Button("Button76", "Panel28", {.top = 136}, "偉大な博士と話す", "Button76Click"),
    Button("Button75", "Panel28", {.top = 176}, "謎の男と話す", "Button75Click"),
    Button("Button77", "Panel28", {.top = 216}, "魔法の館から出る", "Button77Click"),

    Panel("Panel29"),
    TitleLabel("Label66", "Panel29", 64, "光の城"),
    Picture("Image43", "Panel29"),
    Button("Button78", "Panel29", {.top = 104}, "光の王の部屋", "Button78Click"),
    Button("Button79", "Panel29", {.top = 144}, "兵隊の待機部屋", "Button79Click"),
    Button("Button80", "Panel29", {.top = 184}, "光の扉", "Button80Click"),
    Button("Button81", "Panel29", {.top = 224}, "城から出る", "Button81Click"),

    Panel("Panel30", kRoom),
    TitleEdit("Edit6", "Panel30", {32, 16, 100, 20}, 12, "兵隊の待機部屋"),
    Button("Button82", "Panel30", {.top = 56}, "特攻隊長と話す", "Button82Click"),
    Button("Button83", "Panel30", {.top = 96}, "指揮官と話す", "Button83Click"),
    Button("Button84", "Panel30", {.top = 136}, "特殊部隊兵と話す", "Button84Click"),
    Button("Button86", "Panel30", {.top = 176}, "軍師と話す", "Button86Click"),
    Button("Button85", "Panel30", {.top = 216}, "部屋から出る", "Button85Click"),
};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const ControlLayout> KingdomPanels() { return kControls; }

}  // namespace mistrada
