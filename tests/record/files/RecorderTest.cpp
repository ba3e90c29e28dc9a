// The record of a live game: its lines, the file it goes to, and how the
// title reads it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay/RecordedGame.h"
#include "record/RecordFile.h"
#include "replay/Recorder.h"
#include "support/TempFolder.h"
#include "replay/ReplayDriver.h"
#include "replay/StateDump.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

using namespace test_support;

// AppendEvent writes a clock line with the readings when there are any, then the command, its
// target and the pace comment. Equal times at the end are dropped because the last reading repeats
// for every later read: {45000000, 45000001, 45000001} writes two numbers, since the third read
// would give 45000001 anyway.
TEST(RecorderTest, AnEventIsItsClockThenItsCommandWithItsPace) {
    const struct {
        std::vector<std::uint32_t> clock;
        std::string lines;
    } cases[] = {
        {{}, "click Label3 # +250 ms\n"},
        {{45000000}, "clock 45000000\nclick Label3 # +250 ms\n"},
        // The last time stays for every later reading: equal ones at the end are not written.
        {{45000000, 45000000}, "clock 45000000\nclick Label3 # +250 ms\n"},
        {{45000000, 45000001}, "clock 45000000 45000001\nclick Label3 # +250 ms\n"},
        {{45000000, 45000001, 45000001}, "clock 45000000 45000001\nclick Label3 # +250 ms\n"},
        // Equal times before a different one are each a reading of their own.
        {{45000000, 45000000, 45000001}, "clock 45000000 45000000 45000001\nclick Label3 # +250 ms\n"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendEvent(out, "click", "Label3", c.clock, 250);
        EXPECT_EQ(out, c.lines);
        // PaceOf reads the 250 back from the command line alone, which is found by its last
        // "click".
        EXPECT_EQ(PaceOf(out.substr(out.rfind("click"))), 250);
    }
}

TEST(RecorderTest, ThePaceIsReadOnlyFromItsOwnComment) {
    const struct {
        std::string line;
        std::int64_t pace;
    } cases[] = {
        {"click Label3 # +0 ms", 0},
        {"tick Timer2 # +1003 ms", 1003},
        {"click Label3", -1},
        {"click Label3 # the new game", -1},
        {"click Label3 # +12", -1},
        {"click Label3 # +x ms", -1},
    };
    // Anything other than exactly "# +N ms" gives -1: no comment, other words, a missing unit or a
    // non-number.
    for (const auto& c : cases) EXPECT_EQ(PaceOf(c.line), c.pace) << c.line;
}

// A click that reseeds twice a millisecond apart (the demon king's turn)
// replays only with both times: one per reading, the last then staying.
TEST(RecorderTest, TheClockTakesARunOfTimesOnePerReading) {
    // A ManualClock and a SilentBackend let the driver run a real session without wall time or
    // sound.
    ManualClock clock;
    SilentBackend sound;
    GameSession session{sound, clock};
    session.Create();
    ReplayDriver driver(session, clock);
    std::ostringstream out;

    ASSERT_EQ(driver.Execute("clock 100 200 300", out), "");
    // Each read takes the next time of the run, and the fourth read repeats the last one, 300.
    for (const std::uint32_t reading : {100u, 200u, 300u, 300u}) EXPECT_EQ(clock.MillisecondsSinceMidnight(), reading);
    ASSERT_EQ(driver.Execute("clock 100 200", out), "");
    // A single new time replaces whatever was still unread of the earlier run, and then stays for
    // every read.
    ASSERT_EQ(driver.Execute("clock 5", out), "");  // one time forgets a run not read yet
    for (const std::uint32_t reading : {5u, 5u}) EXPECT_EQ(clock.MillisecondsSinceMidnight(), reading);

    // Times must fall within one day in milliseconds; 86400000 is one past the last allowed value.
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {"clock 100 x", "clock takes milliseconds since midnight, 0 to 86399999, not 'x'"},
        {"clock 100 86400000", "clock takes milliseconds since midnight, 0 to 86399999, not '86400000'"},
        {"clock 100 200 # a comment ends it", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(driver.Execute(c.line, out), c.error) << c.line;
    // The last good line set the run 100 200, since text after '#' is ignored, so the first read
    // gives 100.
    EXPECT_EQ(clock.MillisecondsSinceMidnight(), 100u);
}

TEST(RecorderTest, TheRecordingClockNotesEachReadingOfTheEvent) {
    ManualClock source;
    // RecordingClock passes the source's readings through and notes them; BeginEvent clears the
    // notes, so each event's clock line holds only the readings taken during that event.
    source.SetSequence({7, 8});
    RecordingClock clock(source);
    clock.BeginEvent();
    EXPECT_EQ(clock.MillisecondsSinceMidnight(), 7u);
    EXPECT_EQ(clock.MillisecondsSinceMidnight(), 8u);
    EXPECT_EQ(std::vector<std::uint32_t>(clock.Readings().begin(), clock.Readings().end()),
              (std::vector<std::uint32_t>{7, 8}));
    clock.BeginEvent();
    EXPECT_TRUE(clock.Readings().empty());
}

// Each test gets a fresh folder holding the current and previous record paths, and err collects
// whatever RecordFile says.
struct RecordFixture : ::testing::Test {
    TempFolder folder;
    fs::path current = folder / "current.replay";
    fs::path previous = folder / "previous.replay";
    std::ostringstream err;
};

TEST_F(RecordFixture, ANewRecordKeepsTheOneBeforeAsPrevious) {
    WriteAll(current, "click Label3\n");
    RecordFile file(current, previous, err);
    // StartNew moves the existing current record to previous before writing the header, so the
    // earlier game survives one new start.
    ASSERT_TRUE(file.StartNew("# header\n"));
    file.Write("click Label3 # +0 ms\n");
    EXPECT_EQ(ReadAll(previous), "click Label3\n");
    EXPECT_EQ(ReadAll(current), "# header\nclick Label3 # +0 ms\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(RecordFixture, GoingOnDropsALastLineCutShort) {
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {"click Label3\nclick Pan", "click Label3\n"},
        {"click Label3\n", "click Label3\n"},
        {"click Pan", ""},
        {"", ""},
    };
    // Append drops a last line that has no newline; a record made only of such a line becomes
    // empty. The inner block closes the file before it is read back.
    for (const auto& c : cases) {
        WriteAll(current, c.before);
        {
            RecordFile file(current, previous, err);
            ASSERT_TRUE(file.Append());
            file.Write("click Panel1\n");
        }
        EXPECT_EQ(ReadAll(current), c.after + "click Panel1\n") << c.before;
    }
    EXPECT_EQ(err.str(), "");
}

// A record that cannot be written says so once; the game goes on.
TEST_F(RecordFixture, AFailedRecordSaysSoOnceAndWritesNothingMore) {
    // The record's folder is a regular file, so no path below it can be created.
    const fs::path blocked = folder / "a-file";
    WriteAll(blocked, "");
    RecordFile file(blocked / "current.replay", blocked / "previous.replay", err);
    EXPECT_FALSE(file.StartNew("# header\n"));
    file.Write("click Label3\n");
    // The second StartNew fails as well but says nothing more: the count of one newline below
    // shows the failure is reported only once.
    EXPECT_FALSE(file.StartNew("# header\n"));
    const std::string said = err.str();
    EXPECT_EQ(said.find("mistrada3: cannot record the game in "), 0u) << said;
    EXPECT_NE(said.find("the game goes on unrecorded\n"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The title's choices come from what the record replays to.
TEST_F(RecordFixture, TheTitleReadsTheRecordForWhatItHolds) {
    // Only the first event carries a pace, and the rest carry none, yet the record still reads as
    // Playable.
    const std::string tavern = "clock 45000119\nclick Label3 # +0 ms\nclick Panel1\nclick Panel1\n";
    const struct {
        std::string what;
        std::string record;
        RecordState state;
        std::string problem;
    } cases[] = {
        {"a game under way", tavern, RecordState::Playable, ""},
        {"a last line cut short", tavern + "click Butt", RecordState::Playable, ""},
        {"only the title", "# nothing yet\nclick Form1\n", RecordState::None, ""},
        {"the game-over screen", "", RecordState::Ended, ""},  // filled in below
        {"the window closed by the game", "", RecordState::Ended, ""},
        {"a damaged line", tavern + "click Butt#on1\nclick Button1\n", RecordState::Broken,
         "line 5: unknown control 'Butt#on1'"},
        {"another version's clicks", tavern + "click Button199\n", RecordState::Broken,
         "line 5: unknown control 'Button199'"},
    };
    for (auto c : cases) {
        // A scene that dies in battle, then clicks the game-over label.
        const std::string death = ReadAll(fs::path(REPLAY_SCRIPTS) / "encounter-death.replay");
        // The two Ended cases take their record from the death scene, first cut just before the
        // click on the game-over label and then whole.
        if (c.what == "the game-over screen") c.record = death.substr(0, death.find("click Label40"));
        if (c.what == "the window closed by the game") c.record = death;
        WriteAll(current, c.record);
        const RecordedGame game = ReadRecordedGame(current);
        EXPECT_EQ(game.state, c.state) << c.what;
        EXPECT_EQ(game.problem, c.problem) << c.what;
        // For a playable record the script given back is the tavern part alone, with any cut-short
        // last line dropped.
        if (c.state == RecordState::Playable) {
            EXPECT_EQ(game.script, tavern) << c.what;
        }
    }
    // A missing record reads as None, and a directory in its place reads as Broken with its cause.
    fs::remove(current);
    EXPECT_EQ(ReadRecordedGame(current).state, RecordState::None);
    fs::create_directory(current);
    const RecordedGame unreadable = ReadRecordedGame(current);
    EXPECT_EQ(unreadable.state, RecordState::Broken);
    EXPECT_EQ(unreadable.problem, "it is a directory");
}

}  // namespace
}  // namespace mistrada
