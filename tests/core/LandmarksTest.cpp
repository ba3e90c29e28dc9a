// Where the game's screens begin and where it waits for the player to go
// on, as every front end reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Landmarks.h"
#include "game/battle/BattleStep.h"
#include "support/BattleFixture.h"

namespace mistrada {
namespace {

using testing::EnemyTurnGame;
using testing::FieldGame;
using testing::Game;

// Names the controls that begin a screen as they come into view.
class ScreenWatch : public WindowListener {
public:
    // Registers itself on construction and unregisters on destruction, so it must be destroyed
    // before the window it watches. Each test declares it after its game for that reason.
    explicit ScreenWatch(WindowModel& window) : window_(window) { window_.AddListener(this); }
    ~ScreenWatch() override { window_.RemoveListener(this); }
    // Only a control that has just become visible and begins a screen is recorded; hiding a
    // control is ignored.
    void VisibilityChanged(int control) override {
        if (window_.IsVisible(control) && BeginsScreen(window_, control)) begun.emplace_back(window_.Design(control).name);
    }
    // Returns what was recorded and empties the list, so each check sees only what began since the
    // last one.
    std::vector<std::string> Take() { return std::exchange(begun, {}); }
    std::vector<std::string> begun;

private:
    WindowModel& window_;
};

using Names = std::vector<std::string>;

TEST(LandmarksTest, TheTitleThePrologueAndTheTownEachBeginAScreenItsPagesDoNot) {
    Game game;
    ScreenWatch watch(game.window);
    // At the title nothing waits for a click.
    EXPECT_EQ(WaitingMessage(game.window), std::nullopt);
    game.form.Click("Label3");
    EXPECT_EQ(watch.Take(), Names{"Panel1"});
    EXPECT_EQ(WaitingMessage(game.window), "Panel1");
    game.form.Click("Panel1");  // the second page
    // A later page of the prologue begins no screen of its own.
    EXPECT_EQ(watch.Take(), Names{});
    game.form.Click("Panel1");
    EXPECT_EQ(watch.Take(), Names{"Panel3"});
    EXPECT_EQ(WaitingMessage(game.window), std::nullopt);
    game.form.Click("Button1");  // the master talks: no new screen
    EXPECT_EQ(watch.Take(), Names{});
    game.form.Click("Button3");  // out into the street
    // Only the count is checked; which place the street shows does not matter here.
    EXPECT_EQ(watch.Take().size(), 1u);
}

TEST(LandmarksTest, ABattleBeginsWithItsEnemyItsMessagesWaitAndItsEndBeginsTheNext) {
    {
        FieldGame game;
        ScreenWatch watch(game.window);
        game.Meet(Enemy{"カエル", 10, "Image47"});
        EXPECT_EQ(watch.Take(), Names{"Image47"});
        // The battle's message panel is already waiting as soon as the enemy appears.
        EXPECT_EQ(WaitingMessage(game.window), "Panel13");
    }
    {
        EnemyTurnGame game(3, 0, 30);  // beaten at the enemy's turn
        ScreenWatch watch(game.window);
        game.form.Click("Panel13");
        EXPECT_EQ(watch.Take(), Names{}) << "the victory's message is no new screen";
        game.form.Click("Panel13");
        const Names begun = watch.Take();
        ASSERT_EQ(begun.size(), 1u);
        EXPECT_EQ(game.window.Design(begun[0]).left, 432) << "a place of the field: " << begun[0];
        EXPECT_EQ(WaitingMessage(game.window), std::nullopt);
    }
    {
        EnemyTurnGame game(3, 10, 2);
        game.NextDraws({{3, 0}});
        ScreenWatch watch(game.window);
        game.form.Click("Panel13");  // the blow that kills
        EXPECT_EQ(watch.Take(), Names{});
        game.form.Click("Panel13");
        EXPECT_EQ(watch.Take(), Names{"Label40"});
        EXPECT_EQ(WaitingMessage(game.window), std::nullopt) << "the game over waits for its own label";
    }
}

// Controls that begin no screen are checked alongside controls that do, and each failure is named.
TEST(LandmarksTest, MenusMessagesAndTextsBeginNoScreen) {
    Game game;
    for (const char* name : {"Panel12", "Panel13", "Panel26", "Panel27", "Memo1", "Label34", "Label35", "Panel2"}) {
        EXPECT_FALSE(BeginsScreen(game.window, *game.window.Find(name))) << name;
    }
    for (const char* name : {"Panel1", "Panel3", "Panel8", "Panel23", "Label40", "Image19"}) {
        EXPECT_TRUE(BeginsScreen(game.window, *game.window.Find(name))) << name;
    }
}

}  // namespace
}  // namespace mistrada
