// The folder of games: one file per game, the newest first, held by the
// window that plays it, the finished ones beyond twenty let go, and the
// records of earlier versions taken over once.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

#include "record/GamesFolder.h"
#include "support/TempFolder.h"
#include "replay/Recorder.h"

namespace mistrada::record_files_testing {
namespace {

using namespace test_support;

// A fixed start time gives the record names a known value that the tests can compare against; one
// minute on is written as kStart + 60.
constexpr std::time_t kStart = 1'800'000'000;  // 2027-01-15T08:00:00Z

// Writes a one-line record under the name NameFor gives for that start and attempt, and adds
// kEndedLine when ended, so a test can fill a folder with finished and unfinished games without
// playing any.
fs::path Game(const TempFolder& folder, std::time_t started, bool ended, int attempt = 0) {
    const fs::path path = folder / GamesFolder::NameFor(started, attempt);
    WriteAll(path, std::string("click Label3 # +0 ms\n") + (ended ? std::string(kEndedLine) : ""));
    return path;
}

TEST(GamesFolderTest, GamesAreNamedByTheirStartAndListedNewestFirst) {
    EXPECT_EQ(GamesFolder::NameFor(kStart), "2027-01-15T08-00-00Z.replay");
    // The attempt shows in the name as one more than given: attempt 1 gets the "-2" suffix, and
    // attempt 0 gets no suffix.
    EXPECT_EQ(GamesFolder::NameFor(kStart, 1), "2027-01-15T08-00-00Z-2.replay");
    TempFolder folder;
    const fs::path first = Game(folder, kStart, true);
    const fs::path second = Game(folder, kStart + 60, false);
    const fs::path secondAgain = Game(folder, kStart + 60, false, 1);
    // A file without a record name, and below it a symbolic link carrying a valid game name, are
    // both expected to stay out of the list, so five paths yield three games.
    WriteAll(folder / "notes.txt", "the player's own");
    ::symlink(first.c_str(), (folder / GamesFolder::NameFor(kStart + 120)).c_str());
    const auto games = GamesFolder(folder.Path()).List();
    // List orders newest first, and between two games with the same start the later attempt comes
    // first, which is why secondAgain precedes second.
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].file, secondAgain);
    EXPECT_EQ(games[1].file, second);
    EXPECT_EQ(games[2].file, first);
    EXPECT_EQ(games[2].started, kStart);
    EXPECT_TRUE(games[2].ended);
    EXPECT_FALSE(games[0].ended);
}

TEST(GamesFolderTest, ANewGameNeverTakesAnExistingName) {
    TempFolder folder;
    const fs::path there = Game(folder, kStart, false);
    fs::path made;
    std::string cause;
    const GamesFolder games(folder.Path());
    // The name for attempt 0 is already taken, so StartNew is expected to report attempt 1's path
    // through `made` and to leave the existing record's content untouched.
    const FileHandle file = games.StartNew(kStart, made, cause);
    ASSERT_TRUE(file) << cause;
    EXPECT_EQ(made, folder / GamesFolder::NameFor(kStart, 1));
    EXPECT_EQ(ReadAll(there), "click Label3 # +0 ms\n");
    // While `file` lives, the new record counts as held; nobody holds the earlier one.
    EXPECT_TRUE(IsHeld(made));
    EXPECT_FALSE(IsHeld(there));
}

// The lock of another process, and the same lock once that process died
// without letting go.
TEST(GamesFolderTest, AGameAnotherWindowPlaysIsLeftAloneUntilThatWindowIsGone) {
    TempFolder folder;
    const fs::path older = Game(folder, kStart, false);
    const fs::path newer = Game(folder, kStart + 60, false);
    const GamesFolder games(folder.Path());
    EXPECT_EQ(games.NewestFree(), newer);

    // The pipe makes the parent wait until the child has really taken the lock; without it the
    // checks below could run before the child's HoldGame and find the game free.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // The child holds the game, reports 'y' or 'n', then sleeps in pause until it is killed, so
    // the lock lasts exactly as long as that process; _exit skips the exit handlers of the forked
    // copy.
    if (other == 0) {
        std::string cause;
        const FileHandle held = HoldGame(newer, cause);
        const char word = held ? 'y' : 'n';
        (void)::write(ready[1], &word, 1);
        ::pause();
        ::_exit(0);
    }
    char word = 0;
    ASSERT_EQ(::read(ready[0], &word, 1), 1);
    ASSERT_EQ(word, 'y');
    EXPECT_TRUE(IsHeld(newer));
    // With the newer game held elsewhere, NewestFree falls back to the older one.
    EXPECT_EQ(games.NewestFree(), older);
    std::string cause;
    EXPECT_FALSE(HoldGame(newer, cause));
    EXPECT_EQ(cause, "another window is playing it");

    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The child is killed without letting go, and the lock is expected to end with the process:
    // the game is free again and this process can hold it.
    EXPECT_FALSE(IsHeld(newer));
    EXPECT_EQ(games.NewestFree(), newer);
    EXPECT_TRUE(HoldGame(newer, cause)) << cause;
}

TEST(GamesFolderTest, TheLastTwentyFinishedGamesAndEveryUnfinishedOneAreKept) {
    TempFolder folder;
    std::vector<fs::path> finished, unfinished;
    // Finished games start one minute apart, so finished[0] is the oldest; the three unfinished
    // ones all start before any finished game.
    for (int i = 0; i < 25; ++i) finished.push_back(Game(folder, kStart + 60 * i, true));
    for (int i = 0; i < 3; ++i) unfinished.push_back(Game(folder, kStart - 60 * (i + 1), false));
    const GamesFolder games(folder.Path());
    std::string cause;
    const FileHandle playing = HoldGame(finished[2], cause);  // just ended in a window still open
    ASSERT_TRUE(playing) << cause;

    // Keeping the newest twenty finished games leaves indices 5 to 24 and marks 0 to 4, five
    // files; finished[2] is held by `playing` and is spared, so Prune reports 4. Unfinished games
    // are kept whatever their age.
    EXPECT_EQ(games.Prune(), 4u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(fs::exists(finished[i]), i >= 5 || i == 2) << i;
    for (const fs::path& game : unfinished) EXPECT_TRUE(fs::exists(game));
}

TEST(GamesFolderTest, TheRecordsOfEarlierVersionsAreTakenOverOnce) {
    TempFolder folder;
    const fs::path games = folder / "games";
    WriteAll(folder / "previous.replay", "the game before\n");
    WriteAll(folder / "current.replay", "the last game\n");
    // previous.replay is made a day older than current.replay, and the test expects it to be
    // listed second after the takeover.
    const auto old = std::chrono::file_clock::now() - std::chrono::hours(24);
    fs::last_write_time(folder / "previous.replay", old);
    // TakeOver returns the problems it met; an empty list here means both records moved into a
    // games folder that did not exist beforehand.
    EXPECT_TRUE(GamesFolder(games).TakeOver(folder.Path()).empty());
    EXPECT_FALSE(fs::exists(folder / "current.replay"));
    EXPECT_FALSE(fs::exists(folder / "previous.replay"));
    const auto list = GamesFolder(games).List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(ReadAll(list[0].file), "the last game\n");
    EXPECT_EQ(ReadAll(list[1].file), "the game before\n");
    // Nothing more to take over.
    EXPECT_TRUE(GamesFolder(games).TakeOver(folder.Path()).empty());
    // The second TakeOver finds nothing and must not copy anything again, so the count stays at
    // two.
    EXPECT_EQ(GamesFolder(games).List().size(), 2u);
}

TEST(GamesFolderTest, AnOddOldRecordIsLeftWhereItIsAndNamed) {
    TempFolder folder;
    WriteAll(folder / "victim", "someone else's\n");
    ::symlink((folder / "victim").c_str(), (folder / "current.replay").c_str());
    const auto problems = GamesFolder(folder / "games").TakeOver(folder.Path());
    ASSERT_EQ(problems.size(), 1u);
    // A symbolic link in place of an old record is not followed: it is named as a problem together
    // with its cause, the link stays, and its target keeps its content.
    EXPECT_EQ(problems[0], (folder / "current.replay").string() + " is left where it is (it is a symbolic link)");
    EXPECT_TRUE(fs::is_symlink(folder / "current.replay"));
    EXPECT_EQ(ReadAll(folder / "victim"), "someone else's\n");
}

}  // namespace
}  // namespace mistrada::record_files_testing
