// The places of the right-hand column, control by control, as the world's
// catalogue lists them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "window/WindowModel.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

using K = ControlKind;

// One catalogue row: the design a named control must have in FormLayout.
struct Expected {
    std::string_view name;
    ControlKind kind;
    // Compared as-is with design.parent, so a control placed on the window needs an empty parent
    // in its row.
    std::string_view parent;  // "" = on the window
    // Positions are relative to the parent. Button1 at 24,56 lies inside Panel3, which itself sits
    // at 432,0 on the window.
    int left, top, width, height;  // labels size themselves: 0 × 0
    std::string_view text;
    // Design-time flag. Place panels start hidden and their children visible, so showing a panel
    // shows the whole place. Button42, Button101 and Button102 start hidden in spots that other
    // buttons share.
    bool visible;
};

// Built once and kept for the run, so string_views taken from its rows stay valid. Each place
// panel is listed before its own controls, and there are 26 of them. All are 161 wide at 432,0 and
// 265 tall, except Panel6 and Panel25 at 137.
const std::vector<Expected>& Catalogue() {
    static const std::vector<Expected> rows{
        {"Panel3", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Edit1", K::Edit, "Panel3", 32, 16, 97, 21, "冒険者の酒場", true},
        {"Button1", K::Button, "Panel3", 24, 56, 121, 25, "マスターと話す", true},
        {"Button2", K::Button, "Panel3", 24, 96, 121, 25, "サスライの剣士と話す", true},
        {"Button4", K::Button, "Panel3", 24, 136, 121, 25, "嘆きの老人と話す", true},
        {"Button5", K::Button, "Panel3", 24, 176, 121, 25, "ヌボラさんと話す", true},
        {"Button42", K::Button, "Panel3", 24, 96, 121, 25, "遺跡の神と話す", false},
        {"Button3", K::Button, "Panel3", 24, 216, 121, 25, "酒場から出る", true},
        {"Panel4", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label20", K::Label, "Panel4", 48, 8, 0, 0, "オニオンの街", true},
        {"Image7", K::Image, "Panel4", 32, 24, 105, 73, "", true},
        {"Button6", K::Button, "Panel4", 24, 96, 121, 25, "冒険者の酒場", true},
        {"Button10", K::Button, "Panel4", 24, 128, 121, 25, "宿屋", true},
        {"Button9", K::Button, "Panel4", 24, 160, 121, 25, "雑貨屋", true},
        {"Button8", K::Button, "Panel4", 24, 192, 121, 25, "ドラゴン城", true},
        {"Button7", K::Button, "Panel4", 24, 224, 121, 25, "街から出る", true},
        {"Panel5", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Edit2", K::Edit, "Panel5", 24, 8, 105, 20, "エドソンの雑貨屋", true},
        {"Label29", K::Label, "Panel5", 24, 232, 0, 0, "店から出る", true},
        {"Label21", K::Label, "Panel5", 24, 40, 0, 0, "銀のつるぎ　　　　50", true},
        {"Label22", K::Label, "Panel5", 24, 64, 0, 0, "金のつるぎ　　 　100", true},
        {"Label24", K::Label, "Panel5", 24, 88, 0, 0, "夢心地の斧　 　 200", true},
        {"Label23", K::Label, "Panel5", 24, 112, 0, 0, "破壊のつるぎ　  500", true},
        {"Label25", K::Label, "Panel5", 24, 136, 0, 0, "魔神のつるぎ　 1000", true},
        {"Label26", K::Label, "Panel5", 24, 160, 0, 0, "究極のムチ　 　3000", true},
        {"Label27", K::Label, "Panel5", 24, 184, 0, 0, "薬草　　　　　　　  20", true},
        {"Label28", K::Label, "Panel5", 24, 208, 0, 0, "超薬草　　　　　　 70", true},
        {"Panel6", K::Panel, "", 432, 0, 161, 137, "", false},
        {"Edit3", K::Edit, "Panel6", 24, 8, 105, 20, "　おフクの宿屋", true},
        {"Button11", K::Button, "Panel6", 24, 48, 113, 25, "宿に泊まる", true},
        {"Button12", K::Button, "Panel6", 24, 88, 113, 25, "宿屋から出る", true},
        {"Panel7", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label30", K::Label, "Panel7", 56, 8, 0, 0, "ドラゴン城", true},
        {"Image10", K::Image, "Panel7", 32, 24, 105, 73, "", true},
        {"Button13", K::Button, "Panel7", 24, 96, 121, 25, "ドラゴン王の部屋", true},
        {"Button14", K::Button, "Panel7", 24, 128, 121, 25, "姫様の部屋", true},
        {"Button15", K::Button, "Panel7", 24, 160, 121, 25, "魔法使いの部屋", true},
        {"Button16", K::Button, "Panel7", 24, 192, 121, 25, "謎の部屋", true},
        {"Button17", K::Button, "Panel7", 24, 224, 121, 25, "城から出る", true},
        {"Panel9", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label31", K::Label, "Panel9", 56, 8, 0, 0, "街のそと", true},
        {"Image15", K::Image, "Panel9", 32, 24, 105, 73, "", true},
        {"Button19", K::Button, "Panel9", 24, 104, 121, 25, "北", true},
        {"Button20", K::Button, "Panel9", 24, 144, 121, 25, "東", true},
        {"Button21", K::Button, "Panel9", 24, 184, 121, 25, "西", true},
        {"Button18", K::Button, "Panel9", 24, 224, 121, 25, "オニオンの街", true},
        {"Panel10", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label32", K::Label, "Panel10", 48, 8, 0, 0, "ドラゴン大陸", true},
        {"Image17", K::Image, "Panel10", 32, 24, 105, 73, "", true},
        {"Button22", K::Button, "Panel10", 24, 104, 121, 25, "北", true},
        {"Button23", K::Button, "Panel10", 24, 144, 121, 25, "東", true},
        {"Button25", K::Button, "Panel10", 24, 224, 121, 25, "南", true},
        {"Button24", K::Button, "Panel10", 24, 184, 121, 25, "黄金の泉", true},
        {"Panel11", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label33", K::Label, "Panel11", 48, 8, 0, 0, "ドラゴン大陸", true},
        {"Image18", K::Image, "Panel11", 32, 24, 105, 73, "", true},
        {"Button26", K::Button, "Panel11", 24, 104, 121, 25, "北", true},
        {"Button28", K::Button, "Panel11", 24, 184, 121, 25, "西", true},
        {"Button29", K::Button, "Panel11", 24, 224, 121, 25, "南", true},
        {"Button27", K::Button, "Panel11", 24, 144, 121, 25, "伝説の遺跡", true},
        {"Panel14", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label45", K::Label, "Panel14", 48, 8, 0, 0, "ドラゴン大陸", true},
        {"Image20", K::Image, "Panel14", 32, 24, 105, 73, "", true},
        {"Button30", K::Button, "Panel14", 24, 104, 121, 25, "登竜門", true},
        {"Button31", K::Button, "Panel14", 24, 144, 121, 25, "東", true},
        {"Button32", K::Button, "Panel14", 24, 184, 121, 25, "西", true},
        {"Button33", K::Button, "Panel14", 24, 224, 121, 25, "南", true},
        {"Panel15", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label46", K::Label, "Panel15", 56, 8, 0, 0, "黄金の泉", true},
        {"Image23", K::Image, "Panel15", 32, 24, 105, 73, "", true},
        {"Button34", K::Button, "Panel15", 24, 120, 121, 25, "泉につかる", true},
        {"Button35", K::Button, "Panel15", 24, 168, 121, 25, "泉仙人と話す", true},
        {"Button37", K::Button, "Panel15", 24, 216, 121, 25, "立ち去る", true},
        {"Panel16", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label47", K::Label, "Panel16", 56, 8, 0, 0, "伝説の遺跡", true},
        {"Image24", K::Image, "Panel16", 32, 24, 105, 73, "", true},
        {"Button38", K::Button, "Panel16", 16, 104, 121, 25, "伝説の卵", true},
        {"Button39", K::Button, "Panel16", 16, 144, 121, 25, "壁画の文字を読む", true},
        {"Button40", K::Button, "Panel16", 16, 184, 121, 25, "悲劇の魚屋と話す", true},
        {"Button41", K::Button, "Panel16", 16, 224, 121, 25, "遺跡から出る", true},
        {"Panel17", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label48", K::Label, "Panel17", 64, 8, 0, 0, "登竜門", true},
        {"Image25", K::Image, "Panel17", 32, 24, 105, 73, "", true},
        {"Button43", K::Button, "Panel17", 24, 120, 121, 25, "門を通る", true},
        {"Button44", K::Button, "Panel17", 24, 168, 121, 25, "門番と話す", true},
        {"Button45", K::Button, "Panel17", 24, 216, 121, 25, "立ち去る", true},
        {"Panel18", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label51", K::Label, "Panel18", 48, 8, 0, 0, "ドラゴン平野", true},
        {"Image31", K::Image, "Panel18", 32, 24, 105, 73, "", true},
        {"Button36", K::Button, "Panel18", 24, 104, 121, 25, "幻の王国", true},
        {"Button46", K::Button, "Panel18", 24, 144, 121, 25, "東へ進む", true},
        {"Button47", K::Button, "Panel18", 24, 184, 121, 25, "謎の男と話す", true},
        {"Button48", K::Button, "Panel18", 24, 224, 121, 25, "登竜門", true},
        {"Panel19", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label53", K::Label, "Panel19", 56, 8, 0, 0, "迷いの森", true},
        {"Image32", K::Image, "Panel19", 32, 24, 105, 73, "", true},
        {"Button49", K::Button, "Panel19", 24, 104, 121, 25, "北", true},
        {"Button50", K::Button, "Panel19", 24, 144, 121, 25, "東", true},
        {"Button51", K::Button, "Panel19", 24, 184, 121, 25, "西", true},
        {"Button52", K::Button, "Panel19", 24, 224, 121, 25, "南", true},
        {"Panel20", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label54", K::Label, "Panel20", 56, 8, 0, 0, "迷いの森", true},
        {"Image33", K::Image, "Panel20", 32, 24, 105, 73, "", true},
        {"Button53", K::Button, "Panel20", 24, 104, 121, 25, "北", true},
        {"Button54", K::Button, "Panel20", 24, 144, 121, 25, "東", true},
        {"Button55", K::Button, "Panel20", 24, 184, 121, 25, "西", true},
        {"Button56", K::Button, "Panel20", 24, 224, 121, 25, "南", true},
        {"Panel21", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label55", K::Label, "Panel21", 56, 8, 0, 0, "迷いの森", true},
        {"Image34", K::Image, "Panel21", 32, 24, 105, 73, "", true},
        {"Button57", K::Button, "Panel21", 24, 104, 121, 25, "北", true},
        {"Button58", K::Button, "Panel21", 24, 144, 121, 25, "東", true},
        {"Button59", K::Button, "Panel21", 24, 184, 121, 25, "西", true},
        {"Button60", K::Button, "Panel21", 24, 224, 121, 25, "南", true},
        {"Panel22", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label56", K::Label, "Panel22", 56, 8, 0, 0, "迷いの森", true},
        {"Image35", K::Image, "Panel22", 32, 24, 105, 73, "", true},
        {"Button61", K::Button, "Panel22", 24, 104, 121, 25, "北", true},
        {"Button62", K::Button, "Panel22", 24, 144, 121, 25, "東", true},
        {"Button63", K::Button, "Panel22", 24, 184, 121, 25, "西", true},
        {"Button64", K::Button, "Panel22", 24, 224, 121, 25, "南", true},
        {"Panel24", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label57", K::Label, "Panel24", 56, 8, 0, 0, "幻の王国", true},
        {"Image39", K::Image, "Panel24", 32, 24, 105, 73, "", true},
        {"Button68", K::Button, "Panel24", 24, 104, 121, 25, "光の城", true},
        {"Button69", K::Button, "Panel24", 24, 144, 121, 25, "宿屋", true},
        {"Button70", K::Button, "Panel24", 24, 184, 121, 25, "魔法の館", true},
        {"Button67", K::Button, "Panel24", 24, 224, 121, 25, "王国を出る", true},
        {"Panel25", K::Panel, "", 432, 0, 161, 137, "", false},
        {"Edit4", K::Edit, "Panel25", 24, 8, 105, 20, " 魔法使いの宿屋", true},
        {"Button71", K::Button, "Panel25", 24, 48, 113, 25, "宿に泊まる", true},
        {"Button72", K::Button, "Panel25", 24, 88, 113, 25, "宿屋から出る", true},
        {"Panel28", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Edit5", K::Edit, "Panel28", 48, 16, 65, 21, "魔法の館", true},
        {"Button73", K::Button, "Panel28", 24, 56, 121, 25, "究極の魔法使いと話す", true},
        {"Button74", K::Button, "Panel28", 24, 96, 121, 25, "ロクタ先生と話す", true},
        {"Button76", K::Button, "Panel28", 24, 136, 121, 25, "偉大な博士と話す", true},
        {"Button75", K::Button, "Panel28", 24, 176, 121, 25, "謎の男と話す", true},
        {"Button77", K::Button, "Panel28", 24, 216, 121, 25, "魔法の館から出る", true},
        {"Panel29", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label66", K::Label, "Panel29", 64, 8, 0, 0, "光の城", true},
        {"Image43", K::Image, "Panel29", 32, 24, 105, 73, "", true},
        {"Button78", K::Button, "Panel29", 24, 104, 121, 25, "光の王の部屋", true},
        {"Button79", K::Button, "Panel29", 24, 144, 121, 25, "兵隊の待機部屋", true},
        {"Button80", K::Button, "Panel29", 24, 184, 121, 25, "光の扉", true},
        {"Button81", K::Button, "Panel29", 24, 224, 121, 25, "城から出る", true},
        {"Panel30", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Edit6", K::Edit, "Panel30", 32, 16, 100, 20, "兵隊の待機部屋", true},
        {"Button82", K::Button, "Panel30", 24, 56, 121, 25, "特攻隊長と話す", true},
        {"Button83", K::Button, "Panel30", 24, 96, 121, 25, "指揮官と話す", true},
        {"Button84", K::Button, "Panel30", 24, 136, 121, 25, "特殊部隊兵と話す", true},
        {"Button86", K::Button, "Panel30", 24, 176, 121, 25, "軍師と話す", true},
        {"Button85", K::Button, "Panel30", 24, 216, 121, 25, "部屋から出る", true},
        {"Panel31", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label70", K::Label, "Panel31", 72, 8, 0, 0, "魔界", true},
        {"Image44", K::Image, "Panel31", 32, 24, 105, 73, "", true},
        {"Button88", K::Button, "Panel31", 24, 104, 121, 25, "北", true},
        {"Button89", K::Button, "Panel31", 24, 144, 121, 25, "東", true},
        {"Button90", K::Button, "Panel31", 24, 184, 121, 25, "西", true},
        {"Button87", K::Button, "Panel31", 24, 224, 121, 25, "幻の王国に戻る", true},
        {"Panel32", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label71", K::Label, "Panel32", 72, 8, 0, 0, "魔界", true},
        {"Image45", K::Image, "Panel32", 32, 24, 105, 73, "", true},
        {"Button91", K::Button, "Panel32", 24, 104, 121, 25, "北", true},
        {"Button92", K::Button, "Panel32", 24, 144, 121, 25, "東", true},
        {"Button93", K::Button, "Panel32", 24, 184, 121, 25, "西", true},
        {"Button94", K::Button, "Panel32", 24, 224, 121, 25, "南", true},
        {"Panel33", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label72", K::Label, "Panel33", 72, 8, 0, 0, "魔界", true},
        {"Image46", K::Image, "Panel33", 32, 24, 105, 73, "", true},
        {"Button95", K::Button, "Panel33", 24, 104, 121, 25, "大魔王の城", true},
        {"Button96", K::Button, "Panel33", 24, 144, 121, 25, "東", true},
        {"Button97", K::Button, "Panel33", 24, 184, 121, 25, "西", true},
        {"Button98", K::Button, "Panel33", 24, 224, 121, 25, "南", true},
        {"Panel34", K::Panel, "", 432, 0, 161, 265, "", false},
        {"Label73", K::Label, "Panel34", 48, 8, 0, 0, "大魔王の城", true},
        {"Image49", K::Image, "Panel34", 32, 24, 105, 73, "", true},
        {"Button99", K::Button, "Panel34", 24, 192, 113, 25, "城から出る", true},
        {"Button100", K::Button, "Panel34", 24, 128, 113, 25, "前に進む", true},
        {"Button101", K::Button, "Panel34", 24, 128, 113, 25, "前に進む", false},
        {"Button102", K::Button, "Panel34", 24, 128, 113, 25, "大魔王と戦う", false},
    };
    return rows;
}

class LocationLayoutTest : public ::testing::Test {
protected:
    WindowModel window{FormLayout()};

    // Names of every Panel row in the catalogue, which are the places that the other tests walk.
    std::set<std::string_view> LocationPanels() const {
        std::set<std::string_view> panels;
        for (const Expected& row : Catalogue()) {
            if (row.kind == K::Panel) panels.insert(row.name);
        }
        return panels;
    }
};

// Every catalogued control must exist with exactly its kind, parent, box, text, visibility and
// handler. ASSERT_TRUE returns from the whole test, so one missing control stops all later rows.
TEST_F(LocationLayoutTest, EveryControlOfEveryPlaceIsAsCatalogued) {
    for (const Expected& row : Catalogue()) {
        SCOPED_TRACE(std::string(row.name));
        const auto index = window.Find(row.name);
        ASSERT_TRUE(index.has_value());
        const ControlLayout& design = window.Design(*index);
        EXPECT_EQ(design.kind, row.kind);
        EXPECT_EQ(design.parent, row.parent);
        EXPECT_EQ(design.left, row.left);
        EXPECT_EQ(design.top, row.top);
        EXPECT_EQ(design.width, row.width);
        EXPECT_EQ(design.height, row.height);
        EXPECT_EQ(design.text, row.text);
        EXPECT_EQ(design.visible, row.visible);
        // Buttons and labels below the title line get a handler named after themselves. Titles are
        // labels at top 8 and get none, and edits, images and panels never do. For example,
        // Label20 at top 8 has "" and Label29 at top 232 has "Label29Click".
        const bool clickable = (row.kind == K::Button || row.kind == K::Label) && row.top > 8;
        EXPECT_EQ(design.onClick, clickable ? std::string(row.name) + "Click" : "");
    }
}

// Nothing sits on a place that the catalogue does not list, and every panel
// in the right-hand column is one of the catalogue's places.
TEST_F(LocationLayoutTest, PlacesHoldNothingElse) {
    // Every catalogued name, panels and children alike, for the membership check below.
    std::set<std::string_view> listed;
    for (const Expected& row : Catalogue()) listed.insert(row.name);
    const auto panels = LocationPanels();
    // The place count is pinned, so adding or dropping a place panel in the catalogue fails here
    // as well as in the window.
    EXPECT_EQ(panels.size(), 26u);
    for (int i = 0; i < window.Count(); ++i) {
        const ControlLayout& design = window.Design(i);
        // A top-level panel at left 432 counts as a place. Any such panel, and any control whose
        // parent is a catalogued place, must appear in the catalogue. Together with the first test
        // this makes catalogue and window list the same controls.
        const bool inColumn = design.kind == K::Panel && design.parent.empty() && design.left == 432;
        if (inColumn || panels.contains(design.parent)) {
            EXPECT_TRUE(listed.contains(design.name)) << design.name;
        }
    }
}

TEST_F(LocationLayoutTest, RoomsAreBlackAndTheTavernHasADoubleBevel) {
    // Panel3, Panel28 and Panel30 are black and every other place uses the face colour. Every
    // place has a bevel width of 2. Only the tavern has a raised inner and lowered outer bevel;
    // the rest have a lowered inner bevel and no outer one.
    const std::set<std::string_view> rooms{"Panel3", "Panel28", "Panel30"};
    for (std::string_view panel : LocationPanels()) {
        SCOPED_TRACE(std::string(panel));
        const ControlLayout& design = window.Design(panel);
        EXPECT_EQ(design.colour, rooms.contains(panel) ? colours::Black : colours::Face);
        EXPECT_EQ(design.bevelWidth, 2);
        const bool tavern = panel == "Panel3";
        EXPECT_EQ(design.bevelInner, tavern ? Bevel::Raised : Bevel::Lowered);
        EXPECT_EQ(design.bevelOuter, tavern ? Bevel::Lowered : Bevel::None);
    }
}

// Titles outside are small bold labels over an unscaled picture; rooms and
// shops carry their name in a bold edit box, whose font height varies.
TEST_F(LocationLayoutTest, TitlesAndPicturesHaveTheirLook) {
    // Edit font heights differ per edit box. at() throws for an edit missing from the map, which
    // fails the test rather than passing silently.
    const std::map<std::string_view, int> editFont{{"Edit1", 13}, {"Edit2", 12}, {"Edit3", 12},
                                                   {"Edit4", 12}, {"Edit5", 13}, {"Edit6", 12}};
    for (const Expected& row : Catalogue()) {
        SCOPED_TRACE(std::string(row.name));
        const ControlLayout& design = window.Design(row.name);
        if (row.kind == K::Edit) {
            EXPECT_TRUE(design.font.bold);
            EXPECT_EQ(design.font.pixelSize, editFont.at(row.name));
        } else if (row.kind == K::Label && row.top == 8) {
            EXPECT_TRUE(design.font.bold);
            EXPECT_EQ(design.font.pixelSize, 11);
            EXPECT_EQ(design.font.colour, colours::WindowText);
        } else if (row.kind == K::Image) {
            EXPECT_FALSE(design.stretch);
            EXPECT_EQ(design.pictureWidth, 98);
            EXPECT_EQ(design.pictureHeight, 67);
        }
    }
}

// The store's goods are bold; its way out is in the window's plain font.
TEST_F(LocationLayoutTest, TheStoreShelfIsBoldButNotItsDoor) {
    // All eight goods labels, Label21 to Label28, are bold at 12 pixels.
    for (std::string_view goods : {"Label21", "Label22", "Label23", "Label24", "Label25", "Label26",
                                   "Label27", "Label28"}) {
        EXPECT_TRUE(window.Design(goods).font.bold) << goods;
        EXPECT_EQ(window.Design(goods).font.pixelSize, 12) << goods;
    }
    // The door keeps the same 12-pixel height but without bold.
    EXPECT_FALSE(window.Design("Label29").font.bold);
    EXPECT_EQ(window.Design("Label29").font.pixelSize, 12);
}

// Where two buttons share one place, the one that replaces the other later
// in the story lies above it.
TEST_F(LocationLayoutTest, LaterButtonsInOnePlaceLieOnTop) {
    // A higher index lies on top. Button42 shares Button2's spot at 24,96 in Panel3, and
    // Button100, Button101 and Button102 all share 24,128 in Panel34, stacked in that order.
    EXPECT_LT(window.IndexOf("Button2"), window.IndexOf("Button42"));
    EXPECT_LT(window.IndexOf("Button100"), window.IndexOf("Button101"));
    EXPECT_LT(window.IndexOf("Button101"), window.IndexOf("Button102"));
}

}  // namespace
}  // namespace mistrada
