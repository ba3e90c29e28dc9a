// What the list of games says of a record, and where "before the battle"
// takes a lost game back to.
#include <fstream>
#include <sstream>

#include "record/GameSummary.h"
#include "support/TempFolder.h"
#include "replay/ReplayDriver.h"
#include "replay/StateDump.h"

namespace mistrada::record_files_testing {
namespace {

using namespace test_support;

// The script's lines up to (not including) the first that starts with `stop`.
std::string ScriptUpTo(const std::string& script, const std::string& stop) {
    std::ifstream in(std::string(REPLAY_SCRIPTS) + "/" + script);
    std::string lines;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(stop)) break;
        if (!line.starts_with("dump")) lines += line + "\n";
    }
    return lines;
}

std::string DumpAfter(const std::string& script) {
    ReplayDriver driver;
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(driver.Run(in, out, err), 0) << err.str();
    return DumpJson(driver.Form(), driver.Window(), driver.Music());
}

TEST(GameSummaryTest, AGameUnderWayShowsItsPlaceLevelAndPlayedTime) {
    const std::string record =
        "clock 45000119\nclick Label3 # +4000 ms\nclick Panel1 # +2000 ms\nclick Panel1 # +3600000 ms\n"
        "click Button1 # +500 ms\nclick Butt";
    const GameSummary summary = Summarise(record);
    EXPECT_EQ(summary.state, RecordState::Playable);
    EXPECT_EQ(summary.place, "冒険者の酒場");
    EXPECT_EQ(summary.level, 1);
    EXPECT_EQ(summary.playedMs, 4000 + 2000 + kLongestCountedPauseMs + 500);
    EXPECT_EQ(summary.beforeLastBattle, std::string::npos);
    EXPECT_FALSE(summary.gameOver);
}

TEST(GameSummaryTest, ARecordThatCannotBeReplayedSaysWhere) {
    const GameSummary summary = Summarise("click Label3\nclick Label99\n");
    EXPECT_EQ(summary.state, RecordState::Broken);
    EXPECT_EQ(summary.problem, "line 2: unknown control 'Label99'");
    EXPECT_EQ(Summarise("").state, RecordState::None);
    EXPECT_EQ(Summarise("click Form1\n").state, RecordState::None);
}

// The zombie outside Onion Town kills the hero: the record cut before the
// click that met it is the game just before the battle, to the byte of
// the play-through's state there.
TEST(GameSummaryTest, ALostBattleCanBeTakenUpFromJustBeforeIt) {
    const std::string lost = ScriptUpTo("encounter-death.replay", "click Label40");
    const GameSummary summary = Summarise(lost);
    EXPECT_EQ(summary.state, RecordState::Ended);
    EXPECT_TRUE(summary.gameOver);
    ASSERT_NE(summary.beforeLastBattle, std::string::npos);
    const std::string before = lost.substr(0, summary.beforeLastBattle);
    EXPECT_TRUE(lost.substr(summary.beforeLastBattle).starts_with("click Button19")) << lost.substr(summary.beforeLastBattle);
    EXPECT_EQ(DumpAfter(before), DumpAfter(ScriptUpTo("encounter-death.replay", "click Button19")));
    EXPECT_EQ(Summarise(before).state, RecordState::Playable);

    // A live record gives each event its own clock: it goes with the event.
    const std::string live = "clock 45000119\nclick Label3 # +1 ms\nclick Panel1 # +1 ms\nclick Panel1 # +1 ms\n"
                             "click Button3 # +1 ms\nclick Button8 # +1 ms\nclick Button13 # +1 ms\n"
                             "click BitBtn1 # +1 ms\nclick Button17 # +1 ms\nclick Button7 # +1 ms\n";
    const std::string battle = "clock 45000119\nclick Button19 # +1 ms\n";
    EXPECT_EQ(Summarise(live + battle).beforeLastBattle, live.size());
}

TEST(GameSummaryTest, TheCreditsAreAnEndButNoGameOver) {
    const GameSummary summary = Summarise(ScriptUpTo("playthrough.replay", "no line starts like this"));
    EXPECT_EQ(summary.state, RecordState::Ended);
    EXPECT_FALSE(summary.gameOver);
    EXPECT_GT(summary.level, 1);
}

}  // namespace
}  // namespace mistrada::record_files_testing
