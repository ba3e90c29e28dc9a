/*
 * Drives the general store through ShopGame, which enters Panel5 from the town square, and checks
 * each purchase against kGoods. A click on a goods label compares Money with the price. With
 * enough money, the price is taken, one beep sounds, the label hides, the weapon or item is handed
 * over and Memo5 shows ShopThanksText. One short, only Memo5 changes, to ShopPoorText. Loops build
 * a fresh ShopGame per goods so that earlier purchases cannot hide labels, and multi-step tests
 * use the money left by Buy to pay for later clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StoryFixture.h"
#include "support/WindowSnapshot.h"

namespace mistrada {
namespace {

using testing::StoryGame;
using testing::WindowSnapshot;

// Speech half of ShopPoorText once SplitDialogue has taken it apart; the speaker is checked on its
// own.
constexpr std::string_view kPoor =
    "「それを買うにはお金が足りないな。いくらジェニファでもまけることは出来ないんだよ。悪いが出直して来てくれ。」";
// Speech half of ShopThanksText after splitting, compared in the same way as kPoor.
constexpr std::string_view kThanks =
    "「毎度あり。それはきっと役に立つぜ。他にも何か買ってくれよ。いい品ばっかりだろ。」";

// In Onion Town's square, then through the shop's door.
struct ShopGame : StoryGame {
    // Clicking Button9 from Panel4 runs the real entry path, so each ShopGame starts inside Panel5
    // with both stored messages already written.
    ShopGame() : StoryGame("Panel4", Cue::TownMusic) { form.Click("Button9"); }

    // Money is set before the click, so the purchase is judged against exactly this sum. Later
    // plain clicks in the same test pay from whatever this purchase left.
    void Buy(std::string_view label, std::int32_t money) {
        form.State.Money = money;
        form.Click(label);
    }
};

// What every goods label hands over: a weapon (its index and name), or an
// item's entry in the item menu with the counter that says it is held.
struct GoodsCase {
    std::string_view label;
    std::int32_t price;
    std::int32_t weapon;  // -1 for an item
    std::string_view weaponName;
    std::string_view itemEntry;
    // Member pointer to the GameState counter an item raises. It is null for weapons and is
    // dereferenced only in the weapon < 0 branch.
    std::int32_t GameState::*held;
};

// Weapon indices rise with price, not with label number: Label24 at 200 hands over index 3 and
// Label23 at 500 hands over index 4.
const GoodsCase kGoods[] = {
    {"Label21", 50, 1, "銀のつるぎ", {}, nullptr},
    {"Label22", 100, 2, "金のつるぎ", {}, nullptr},
    {"Label24", 200, 3, "夢心地の斧", {}, nullptr},
    {"Label23", 500, 4, "破壊のつるぎ", {}, nullptr},
    {"Label25", 1000, 5, "魔神のつるぎ", {}, nullptr},
    {"Label26", 3000, 6, "究極のムチ", {}, nullptr},
    {"Label27", 20, -1, {}, "Label60", &GameState::HerbCount},
    {"Label28", 70, -1, {}, "Label61", &GameState::SuperHerbCount},
};

// Built by hand instead of ShopGame so that a watchman image and an older dialogue can be put up
// before the door is clicked. Entering must hide Image13 and leave Memo5 showing the shopkeeper's
// greeting.
TEST(ShopTest, EnteringClearsTheWatchmanAndGreets) {
    StoryGame game("Panel4", Cue::TownMusic);
    game.window.ShowControl("Image13");  // the gate's watchman still refusing
    game.window.ShowDialogue("Memo5", "門番", "「だめだ」");
    game.form.Click("Button9");

    EXPECT_FALSE(game.Shown("Panel4"));
    EXPECT_TRUE(game.Shown("Panel5"));
    EXPECT_FALSE(game.Shown("Image13"));
    EXPECT_TRUE(game.Shown("Image8"));
    EXPECT_TRUE(game.Shown("Memo5"));
    const auto said = game.Said();
    ASSERT_TRUE(said);
    EXPECT_EQ(said->speaker, "雑貨屋");
    EXPECT_EQ(said->speech,
              "「いらっしゃい。おっ！ジェニファじゃないか。旅に出るんだって？頑張れよ！お前のためにいい品揃えたぜ。何か買ってちょうだいな。」");
    // Entering the shop keeps the town music rather than switching cue.
    EXPECT_TRUE(game.Playing(Cue::TownMusic));
}

// Checked twice, on the first entry and on a re-entry. Clearing both strings before leaving proves
// that the second entry writes them again instead of keeping the first values.
TEST(ShopTest, TheStoredMessagesAreWholeDialoguesWrittenAtEveryEntry) {
    ShopGame game;
    for (int entry = 0; entry < 2; ++entry) {
        const auto poor = SplitDialogue(game.form.State.ShopPoorText);
        const auto thanks = SplitDialogue(game.form.State.ShopThanksText);
        ASSERT_TRUE(poor && thanks);
        EXPECT_EQ(poor->speaker, "雑貨屋");
        EXPECT_EQ(poor->speech, kPoor);
        EXPECT_EQ(thanks->speaker, "雑貨屋");
        EXPECT_EQ(thanks->speech, kThanks);
        // Out by the door and in again: both are written anew.
        game.form.State.ShopPoorText.clear();
        game.form.State.ShopThanksText.clear();
        // Label29 is the shop's way out back to Panel4, and Button9 re-enters.
        game.form.Click("Label29");
        game.form.Click("Button9");
    }
}

// Money equal to the price must be accepted and must reach exactly 0. For example, Label23 with
// 500 leaves Money 0 and Label19 reading "0", and the beep count rises by exactly one.
TEST(ShopTest, EveryPriceIsAffordableWithExactlyThatMuch) {
    for (const auto& goods : kGoods) {
        SCOPED_TRACE(std::string(goods.label));
        ShopGame game;
        const int beeps = game.window.Beeps();
        game.Buy(goods.label, goods.price);

        EXPECT_EQ(game.form.State.Money, 0);
        EXPECT_EQ(game.window.Text("Label19"), "0");
        EXPECT_EQ(game.window.Beeps(), beeps + 1);
        EXPECT_FALSE(game.window.IsVisible(goods.label));
        EXPECT_EQ(game.window.Text("Memo5"), game.form.State.ShopThanksText);
        // Weapons set Weapon and the name in Label17 and leave ItemCount at 0. Items leave the
        // starting weapon 0 and its name in place, raise ItemCount and their own counter to 1, and
        // show their entry in the item menu.
        if (goods.weapon >= 0) {
            EXPECT_EQ(game.form.State.Weapon, goods.weapon);
            EXPECT_EQ(game.window.Text("Label17"), goods.weaponName);
            EXPECT_EQ(game.form.State.ItemCount, 0);
        } else {
            EXPECT_EQ(game.form.State.Weapon, 0);
            EXPECT_EQ(game.window.Text("Label17"), "銅のつるぎ");
            EXPECT_EQ(game.form.State.ItemCount, 1);
            EXPECT_EQ(game.form.State.*goods.held, 1);
            EXPECT_TRUE(game.window.IsVisible(goods.itemEntry));
        }
    }
}

// Price minus one, for example 49 for Label21 or 2999 for Label26, must be refused with no side
// effect other than the refusal text in Memo5.
TEST(ShopTest, OneShortRefusesAndChangesNothingButTheWords) {
    for (const auto& goods : kGoods) {
        SCOPED_TRACE(std::string(goods.label));
        ShopGame game;
        game.form.State.Money = goods.price - 1;
        // Whole-state copy taken after Money is set, so the equality check after the click also
        // proves that Money was not touched.
        const GameState state = game.form.State;
        const WindowSnapshot window(game.window);
        const auto calls = game.sound.calls;
        const int beeps = game.window.Beeps();

        game.form.Click(goods.label);

        EXPECT_EQ(game.window.Text("Memo5"), game.form.State.ShopPoorText);
        EXPECT_EQ(game.form.State, state);
        // Only Memo5 may differ between the two window snapshots; any hidden label or changed
        // money text would show up here.
        EXPECT_EQ(WindowSnapshot(game.window).ChangesFrom(window), std::vector<std::string>{"Memo5"});
        EXPECT_EQ(game.sound.calls, calls);
        EXPECT_EQ(game.window.Beeps(), beeps);
    }
}

TEST(ShopTest, WhatIsLeftOverStaysInThePurse) {
    ShopGame game;
    // 437 − 100 for Label22 leaves 337, shown both in State.Money and in Label19.
    game.Buy("Label22", 437);
    EXPECT_EQ(game.form.State.Money, 337);
    EXPECT_EQ(game.window.Text("Label19"), "337");
}

// The last weapon bought is the one wielded, even when it is the weaker.
TEST(ShopTest, AWeakerWeaponBoughtLaterReplacesTheStrongerOne) {
    ShopGame game;
    // 3050 − 3000 leaves 50, exactly Label21's price, so the following plain click succeeds and
    // empties the purse.
    game.Buy("Label26", 3050);
    EXPECT_EQ(game.form.State.Weapon, 6);
    game.form.Click("Label21");
    EXPECT_EQ(game.form.State.Money, 0);
    EXPECT_EQ(game.form.State.Weapon, 1);
    EXPECT_EQ(game.window.Text("Label17"), "銀のつるぎ");
    EXPECT_FALSE(game.window.IsVisible("Label26"));
    EXPECT_FALSE(game.window.IsVisible("Label21"));
}

TEST(ShopTest, AStrongerWeaponBoughtLaterIsWielded) {
    ShopGame game;
    // 250 − 50 leaves 200, exactly Label24's price, so the second click is also a sale.
    game.Buy("Label21", 250);
    game.form.Click("Label24");
    EXPECT_EQ(game.form.State.Weapon, 3);
    EXPECT_EQ(game.window.Text("Label17"), "夢心地の斧");
}

// A sold weapon never comes back, not even after leaving and coming in.
TEST(ShopTest, SoldGoodsStayOffTheShelfAcrossVisits) {
    ShopGame game;
    game.Buy("Label23", 500);
    // Leaving through Label29 must land on Panel4 before re-entry is tried.
    game.form.Click("Label29");
    EXPECT_TRUE(game.Shown("Panel4"));
    game.form.Click("Button9");
    EXPECT_FALSE(game.window.IsVisible("Label23"));
    for (auto label : {"Label21", "Label22", "Label24", "Label25", "Label26", "Label27", "Label28"}) {
        EXPECT_TRUE(game.Shown(label)) << label;
    }
}

TEST(ShopTest, BothHerbsCanBeHeldAtOnce) {
    ShopGame game;
    // 90 = 20 + 70, so both herbs fit and the purse ends at 0 with ItemCount 2.
    game.Buy("Label27", 90);
    game.form.Click("Label28");
    EXPECT_EQ(game.form.State.Money, 0);
    EXPECT_EQ(game.form.State.ItemCount, 2);
    EXPECT_TRUE(game.window.IsVisible("Label60"));
    EXPECT_TRUE(game.window.IsVisible("Label61"));
    EXPECT_FALSE(game.window.IsVisible("Label77"));
}

// After one purchase the thanks stand in the memo; a refusal replaces them.
TEST(ShopTest, AfterAPurchaseTheNextRefusalStillShowsTheShortMessage) {
    ShopGame game;
    // 30 − 20 leaves 10, short of the 70 for Label28. The second click is refused, Memo5 switches
    // from the thanks to ShopPoorText, and the 10 stays.
    game.Buy("Label27", 30);
    game.form.Click("Label28");
    EXPECT_EQ(game.window.Text("Memo5"), game.form.State.ShopPoorText);
    EXPECT_EQ(game.form.State.Money, 10);
    EXPECT_EQ(game.window.Text("Label19"), "10");
}

}  // namespace
}  // namespace mistrada
