// The open country beyond the town gate: the Dragon Continent's fields and
// landmarks, the Dragon Gate, the Dragon Plain and the lost forest.
#include "window/layout/LocationParts.h"

namespace mistrada {
namespace {

using namespace location;

// Each location is a panel followed by its title label, picture and buttons, all naming that panel
// as parent. WindowModel's constructor needs this order, because it looks parents up among
// controls already added, and it throws on a name used twice anywhere in the layout. Each button
// gives its caption and the handler name its click calls. Panels with four buttons space them 40
// apart from top 104 (104, 144, 184, 224). Panel15 and Panel17 have three buttons spaced 48 apart
// from 120 (120, 168, 216). Only Panel16 also sets left 16 on its buttons. Button numbers do not
// follow the order on the panel: Button18 comes last on Panel9, and Button36 comes first on
// Panel18. The four forest panels, Panel19 to Panel22, share one title and the same four
// directions.
constexpr ControlLayout kControls[] = {
    Panel("Panel9"),
    TitleLabel("Label31", "Panel9", 56, "街のそと"),
    Picture("Image15", "Panel9"),
    Button("Button19", "Panel9", {.top = 104}, "北", "Button19Click"),
    Button("Button20", "Panel9", {.top = 144}, "東", "Button20Click"),
    Button("Button21", "Panel9", {.top = 184}, "西", "Button21Click"),
    Button("Button18", "Panel9", {.top = 224}, "オニオンの街", "Button18Click"),

    Panel("Panel10"),
    TitleLabel("Label32", "Panel10", 48, "ドラゴン大陸"),
    Picture("Image17", "Panel10"),
    Button("Button22", "Panel10", {.top = 104}, "北", "Button22Click"),
    Button("Button23", "Panel10", {.top = 144}, "東", "Button23Click"),
    Button("Button24", "Panel10", {.top = 184}, "黄金の泉", "Button24Click"),
    Button("Button25", "Panel10", {.top = 224}, "南", "Button25Click"),

    Panel("Panel11"),
    TitleLabel("Label33", "Panel11", 48, "ドラゴン大陸"),
    Picture("Image18", "Panel11"),
    Button("Button26", "Panel11", {.top = 104}, "北", "Button26Click"),
    Button("Button27", "Panel11", {.top = 144}, "伝説の遺跡", "Button27Click"),
    Button("Button28", "Panel11", {.top = 184}, "西", "Button28Click"),
    Button("Button29", "Panel11", {.top = 224}, "南", "Button29Click"),

    Panel("Panel14"),
    TitleLabel("Label45", "Panel14", 48, "ドラゴン大陸"),
    Picture("Image20", "Panel14"),
    Button("Button30", "Panel14", {.top = 104}, "登竜門", "Button30Click"),
    Button("Button31", "Panel14", {.top = 144}, "東", "Button31Click"),
    Button("Button32", "Panel14", {.top = 184}, "西", "Button32Click"),
    Button("Button33", "Panel14", {.top = 224}, "南", "Button33Click"),

    Panel("Panel15"),
    TitleLabel("Label46", "Panel15", 56, "黄金の泉"),
    Picture("Image23", "Panel15"),
    Button("Button34", "Panel15", {.top = 120}, "泉につかる", "Button34Click"),
    Button("Button35", "Panel15", {.top = 168}, "泉仙人と話す", "Button35Click"),
    Button("Button37", "Panel15", {.top = 216}, "立ち去る", "Button37Click"),

    Panel("Panel16"),
    TitleLabel("Label47", "Panel16", 56, "伝説の遺跡"),
    Picture("Image24", "Panel16"),
    Button("Button38", "Panel16", {.left = 16, .top = 104}, "伝説の卵", "Button38Click"),
    Button("Button39", "Panel16", {.left = 16, .top = 144}, "壁画の文字を読む", "Button39Click"),
    Button("Button40", "Panel16", {.left = 16, .top = 184}, "悲劇の魚屋と話す", "Button40Click"),
    Button("Button41", "Panel16", {.left = 16, .top = 224}, "遺跡から出る", "Button41Click"),

    Panel("Panel17"),
    TitleLabel("Label48", "Panel17", 64, "登竜門"),
    Picture("Image25", "Panel17"),
    Button("Button43", "Panel17", {.top = 120}, "門を通る", "Button43Click"),
    Button("Button44", "Panel17", {.top = 168}, "門番と話す", "Button44Click"),
    Button("Button45", "Panel17", {.top = 216}, "立ち去る", "Button45Click"),

    Panel("Panel18"),
    TitleLabel("Label51", "Panel18", 48, "ドラゴン平野"),
    Picture("Image31", "Panel18"),
    Button("Button36", "Panel18", {.top = 104}, "幻の王国", "Button36Click"),
    Button("Button46", "Panel18", {.top = 144}, "東へ進む", "Button46Click"),
    Button("Button47", "Panel18", {.top = 184}, "謎の男と話す", "Button47Click"),
    Button("Button48", "Panel18", {.top = 224}, "登竜門", "Button48Click"),

    Panel("Panel19"),
    TitleLabel("Label53", "Panel19", 56, "迷いの森"),
    Picture("Image32", "Panel19"),
    Button("Button49", "Panel19", {.top = 104}, "北", "Button49Click"),
    Button("Button50", "Panel19", {.top = 144}, "東", "Button50Click"),
    Button("Button51", "Panel19", {.top = 184}, "西", "Button51Click"),
    Button("Button52", "Panel19", {.top = 224}, "南", "Button52Click"),

    Panel("Panel20"),
    TitleLabel("Label54", "Panel20", 56, "迷いの森"),
    Picture("Image33", "Panel20"),
    Button("Button53", "Panel20", {.top = 104}, "北", "Button53Click"),
    Button("Button54", "Panel20", {.top = 144}, "東", "Button54Click"),
    Button("Button55", "Panel20", {.top = 184}, "西", "Button55Click"),
    Button("Button56", "Panel20", {.top = 224}, "南", "Button56Click"),

    Panel("Panel21"),
    TitleLabel("Label55", "Panel21", 56, "迷いの森"),
    Picture("Image34", "Panel21"),
    Button("Button57", "Panel21", {.top = 104}, "北", "Button57Click"),
    Button("Button58", "Panel21", {.top = 144}, "東", "Button58Click"),
    Button("Button59", "Panel21", {.top = 184}, "西", "Button59Click"),
    Button("Button60", "Panel21", {.top = 224}, "南", "Button60Click"),

    Panel("Panel22"),
    TitleLabel("Label56", "Panel22", 56, "迷いの森"),
    Picture("Image35", "Panel22"),
    Button("Button61", "Panel22", {.top = 104}, "北", "Button61Click"),
    Button("Button62", "Panel22", {.top = 144}, "東", "Button62Click"),
    Button("Button63", "Panel22", {.top = 184}, "西", "Button63Click"),
    Button("Button64", "Panel22", {.top = 224}, "南", "Button64Click"),
};

}  // namespace

// Hands out a view of the static table, in the order listed with parents before children; the
// table and its string literals live for the whole program, so the view stays valid.
std::span<const ControlLayout> ContinentPanels() { return kControls; }

}  // namespace mistrada
