/*
 * Checks how MusicFiles finds a piece of music. A name is looked for in the working folder, then
 * in the game's own folder, then in a data folder derived from the game's folder. The first
 * regular file wins, and an absolute name is taken as it is. PlacesLookedIn lists the searched
 * paths for a message, each one once, with the reason why a place held no usable file. WhyNotAFile
 * supplies that reason.
 */
#include "music/MusicFiles.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mistrada {
namespace {

namespace fs = std::filesystem;

// Folders standing for the working folder, the game's own folder and its
// data folder, laid out as Debian lays out games.
class MusicFilesTest : public ::testing::Test {
protected:
    // The root carries the process id and test name, so separate runs and cases use separate
    // trees. Leftovers from an earlier run are removed before the folders are made.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("mistrada3-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(work_ = root_ / "work");
        fs::create_directories(exe_ = root_ / "games");
        fs::create_directories(data_ = root_ / "share" / "games" / "mistrada3");
    }
    void TearDown() override { fs::remove_all(root_); }

    static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

    fs::path root_, work_, exe_, data_;
};

struct FindCase {
    const char* label;
    bool inWork;
    bool inExe;
    bool inData;
    const char* expectedFolder;  // "work", "games", "share/games/mistrada3" or "" for not found
};

class MusicFilesFindTest : public MusicFilesTest,
                           public ::testing::WithParamInterface<FindCase> {};

TEST_P(MusicFilesFindTest, LooksInTheWorkingFolderThenBesideTheGameThenInItsDataFolder) {
    const FindCase& c = GetParam();
    if (c.inWork) Touch(work_ / "m4.mid");
    if (c.inExe) Touch(exe_ / "m4.mid");
    if (c.inData) Touch(data_ / "m4.mid");

    // Each case puts m4.mid in some of the three folders. The expected folder is the first one in
    // search order that holds it.
    const auto found = MusicFiles(work_, exe_).Find("m4.mid");

    if (std::string(c.expectedFolder).empty()) {
        EXPECT_FALSE(found.has_value());
    } else {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, root_ / c.expectedFolder / "m4.mid");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, MusicFilesFindTest,
    ::testing::Values(FindCase{"OnlyInWorkingFolder", true, false, false, "work"},
                      FindCase{"OnlyBesideTheGame", false, true, false, "games"},
                      FindCase{"OnlyInTheDataFolder", false, false, true, "share/games/mistrada3"},
                      FindCase{"InBothTheWorkingFolderWins", true, true, false, "work"},
                      FindCase{"BesideTheGameBeforeTheDataFolder", false, true, true, "games"},
                      FindCase{"EverywhereTheWorkingFolderWins", true, true, true, "work"},
                      FindCase{"Nowhere", false, false, false, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A directory named like the piece is skipped, not found, so the search goes on to the game's
// folder.
TEST_F(MusicFilesTest, AFolderOfThatNameIsNotAFile) {
    fs::create_directories(work_ / "m1.mid");
    Touch(exe_ / "m1.mid");
    EXPECT_EQ(MusicFiles(work_, exe_).Find("m1.mid"), exe_ / "m1.mid");
}

// What stands where a piece was looked for is named when it is not a
// file; a FIFO is never opened.
TEST_F(MusicFilesTest, PlacesHoldingSomethingElseSayWhatItIs) {
    fs::create_directories(work_ / "m1.mid");
    ASSERT_EQ(::mkfifo((exe_ / "m1.mid").c_str(), 0600), 0);
    const MusicFiles files(work_, exe_);
    EXPECT_FALSE(files.Find("m1.mid").has_value());
    // Places are joined by commas, with "or" before the last. A reason in brackets follows any
    // place where something other than a regular file stands.
    EXPECT_EQ(files.PlacesLookedIn("m1.mid"), (work_ / "m1.mid").string() + " (is a directory), " +
                                                  (exe_ / "m1.mid").string() + " (is not a regular file) or " +
                                                  (data_ / "m1.mid").string());
    // An absolute name is the only place looked in.
    EXPECT_EQ(files.PlacesLookedIn((work_ / "m1.mid").string()), (work_ / "m1.mid").string() + " (is a directory)");
}

TEST(WhyNotAFileTest, NamesWhatStandsThere) {
    const fs::path dir = fs::temp_directory_path() / ("mistrada3-kinds-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "file", dir / "link");
    // Symbolic links are followed: one to a file counts as the file, and a dangling one counts as
    // nothing there.
    fs::create_symlink(dir / "gone", dir / "dangling");
    const struct {
        const char* name;
        std::string why;
    } cases[] = {
        {"file", ""}, {"link", ""}, {".", "is a directory"}, {"fifo", "is not a regular file"},
        {"missing", "no such file"}, {"dangling", "no such file"},
    };
    // An empty string means a regular file stands at the path.
    for (const auto& c : cases) EXPECT_EQ(WhyNotAFile(dir / c.name), c.why) << c.name;
    EXPECT_EQ(WhyNotAFile("/dev/null"), "is not a regular file");
    fs::remove_all(dir);
}

TEST_F(MusicFilesTest, WithoutAKnownGameFolderOnlyTheWorkingFolderCounts) {
    Touch(data_ / "m3.mid");
    Touch(work_ / "m2.mid");
    // With an empty program folder there is no data folder either. A piece held only by the data
    // folder is not found, and only the working folder is named.
    EXPECT_EQ(MusicFiles(work_, {}).Find("m2.mid"), work_ / "m2.mid");
    EXPECT_FALSE(MusicFiles(work_, {}).Find("m3.mid").has_value());
    EXPECT_EQ(MusicFiles(work_, {}).PlacesLookedIn("m3.mid"), (work_ / "m3.mid").string());
}

TEST_F(MusicFilesTest, AnAbsoluteNameIsTakenAsItIs) {
    Touch(exe_ / "m5.mid");
    Touch(work_ / "m5.mid");
    const fs::path absolute = exe_ / "m5.mid";
    EXPECT_EQ(MusicFiles(work_, exe_).Find(absolute.string()), absolute);
    // The same name in other folders does not rescue an absolute path that does not exist.
    EXPECT_FALSE(MusicFiles(work_, exe_).Find((root_ / "m5.mid").string()).has_value());
}

// Paths that name the same folder, such as exe_ and exe_ / ".", are listed once.
TEST_F(MusicFilesTest, PlacesLookedInNamesEveryFolderOnce) {
    EXPECT_EQ(MusicFiles(work_, exe_).PlacesLookedIn("m6.mid"),
              (work_ / "m6.mid").string() + ", " + (exe_ / "m6.mid").string() + " or " +
                  (data_ / "m6.mid").string());
    // Started from the game's own folder, or from its data folder, that
    // folder is named once.
    EXPECT_EQ(MusicFiles(exe_, exe_ / ".").PlacesLookedIn("m6.mid"),
              (exe_ / "m6.mid").string() + " or " + (data_ / "m6.mid").string());
    // The working folder, which here is also the data folder, comes first, and it is not repeated
    // after the game's folder.
    EXPECT_EQ(MusicFiles(data_, exe_).PlacesLookedIn("m6.mid"),
              (data_ / "m6.mid").string() + " or " + (exe_ / "m6.mid").string());
}

TEST_F(MusicFilesTest, TheDataFolderLiesBesideTheProgramsFolderUnderShare) {
    EXPECT_EQ(MusicFiles(work_, exe_).DataDir(), data_);
    EXPECT_EQ(InstalledDataDir(exe_), data_);
    // An empty program folder gives an empty data folder.
    EXPECT_EQ(InstalledDataDir({}), fs::path());
    // A data folder given outright is the one searched.
    Touch(work_ / "m7.mid");
    // The third argument replaces the derived data folder. Here work_ is passed as the data folder
    // while root_ is the working folder, so m7.mid is found in work_.
    EXPECT_EQ(MusicFiles(root_, exe_, work_).Find("m7.mid"), work_ / "m7.mid");
}

TEST(ExecutableDirTest, IsTheFolderOfTheRunningProgram) {
    const fs::path dir = ExecutableDir();
    ASSERT_FALSE(dir.empty());
    // Checked by finding the test program, music_tests, in that folder.
    EXPECT_TRUE(fs::exists(dir / "music_tests"));
}

TEST(ForThisProcessTest, UsesTheCurrentFolderAndTheProgramsFolder) {
    const MusicFiles files = MusicFiles::ForThisProcess();
    EXPECT_EQ(files.WorkDir(), fs::current_path());
    EXPECT_EQ(files.ExeDir(), ExecutableDir());
}

}  // namespace
}  // namespace mistrada
