// A record watched in the window, and the game handed to the player.
#include "record/LiveGame.h"

namespace mistrada::record_testing {
namespace {

LaunchOptions Watching(const fs::path& script, double speed) {
    LaunchOptions options;
    options.replayFile = script.string();
    options.speed = speed;
    return options;
}

// Watched to its end, the watch stops and says so; the player's click then
// takes the game: the record holds what was watched and what the player
// did, and replays to the screen's state.
TEST(WatchTest, AWatchedScriptIsPlayedToItsEndAndThePlayerGoesOn) {
    const Playthrough& playthrough = Playthrough::Get();
    TempFolder folder;
    WriteAll(folder / "watch.replay", playthrough.RecordUpTo(3) + "dump\n");
    LiveGame game(folder.Path(), Watching(folder / "watch.replay", 1000));
    EXPECT_FALSE(game.recording.OffersContinue());
    game.recording.StartWatching();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game.recording.Watching(); }, 20000));
    EXPECT_EQ(Difference(game.Dump(), playthrough.dumps[2]), "");
    EXPECT_TRUE(game.Record().empty());  // nothing of the player's yet
    EXPECT_EQ(game.err.str(), "mistrada3: " + (folder / "watch.replay").string() +
                                  ": watched to its end; click or press a key to play from here\n");

    game.Click("Form1");  // takes the game over, and is not played itself
    EXPECT_EQ(Difference(game.Dump(), playthrough.dumps[2]), "");
    game.SetClockAsIn(playthrough.RecordUpTo(3));  // where the script's clock left it
    for (const std::string& line : playthrough.Between(3, 4)) game.Play(line);
    EXPECT_EQ(Difference(game.Dump(), playthrough.dumps[3]), "");
    EXPECT_EQ(Difference(ReplayedDump(game.Record()), game.Dump()), "");
}

// A click while watching takes the game over: it is not played itself, and
// nothing more of the script is.
TEST(WatchTest, AClickHandsTheGameToThePlayer) {
    TempFolder folder;
    WriteAll(folder / "watch.replay", "clock 45000119\nclick Label3 # +100 ms\nclick Panel1 # +100 ms\n"
                                      "click Panel1 # +100 ms\n");
    LiveGame game(folder.Path(), Watching(folder / "watch.replay", 1));
    game.recording.StartWatching();
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.window.IsShown("Panel1"); }, 5000));
    game.Click("Panel1");  // taken as "let me play", not as a click on the prologue
    EXPECT_FALSE(game.recording.Watching());
    QTest::qWait(300);
    EXPECT_EQ(game.form.State.BattleStep, 0);  // still the prologue's first page

    game.Click("Panel1");
    EXPECT_EQ(game.form.State.BattleStep, 1);
    const std::string record = ReadAll(game.Record());
    EXPECT_NE(record.find("\nclock 45000119\nclick Label3 # +100 ms\nclick Panel1 # +"), std::string::npos) << record;
    EXPECT_EQ(Difference(ReplayedDump(game.Record()), game.Dump()), "");
}

// A script that stops making sense is named in one line; the game is the
// player's from there.
TEST(WatchTest, AScriptThatCannotBePlayedStopsWithOneLine) {
    TempFolder folder;
    WriteAll(folder / "watch.replay", "click Label3\nclick Label99\nclick Panel1\n");
    LiveGame game(folder.Path(), Watching(folder / "watch.replay", 1000));
    game.recording.StartWatching();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game.recording.Watching(); }, 5000));
    EXPECT_EQ(game.err.str(), "mistrada3: " + (folder / "watch.replay").string() +
                                  ": line 2: unknown control 'Label99'; click or press a key to play from here\n");
    EXPECT_TRUE(game.window.IsShown("Panel1"));
    EXPECT_EQ(game.form.State.BattleStep, 0);

    LiveGame missing(folder.Path(), Watching(folder / "nothing.replay", 1));
    missing.recording.StartWatching();
    EXPECT_FALSE(missing.recording.Watching());
    EXPECT_EQ(missing.err.str(), "mistrada3: cannot watch " + (folder / "nothing.replay").string() +
                                     ": No such file or directory\n");
}

}  // namespace
}  // namespace mistrada::record_testing
