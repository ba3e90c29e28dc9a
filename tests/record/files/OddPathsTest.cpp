// Records and settings go only into regular files: every other kind of
// path is refused at once, with its true cause, and left as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "record/GamesFolder.h"
#include "record/SafeFile.h"
#include "support/TempFolder.h"

namespace mistrada::record_files_testing {
namespace {

using namespace test_support;

struct OddPath {
    std::string name;
    // Makes the path in the folder; false when this machine cannot (the
    // test then says so and passes the case over).
    bool (*make)(const fs::path& path, const fs::path& victim);
    std::string cause;  // when read or written
};

const OddPath kOddPaths[] = {
    {"FIFO", [](const fs::path& p, const fs::path&) { return ::mkfifo(p.c_str(), 0644) == 0; }, "it is a FIFO"},
    {"CharacterDevice",
     [](const fs::path& p, const fs::path&) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
     "it is a character device"},
    {"SymlinkToAVictim",
     [](const fs::path& p, const fs::path& victim) { return ::symlink(victim.c_str(), p.c_str()) == 0; },
     "it is a symbolic link"},
    {"Folder", [](const fs::path& p, const fs::path&) { return fs::create_directory(p); }, "it is a folder"},
    {"Missing", [](const fs::path&, const fs::path&) { return true; }, "No such file or directory"},
};

class OddPathsTest : public ::testing::TestWithParam<OddPath> {};

TEST_P(OddPathsTest, IsRefusedAtOnceWithItsTrueCauseAndLeftAlone) {
    const OddPath& odd = GetParam();
    TempFolder folder;
    const fs::path victim = folder / "victim";
    WriteAll(victim, "the player's own file\nwhose last line stays\n");
    const fs::path path = folder / "2026-12-16T00-41-57Z.replay";
    if (!odd.make(path, victim)) GTEST_SKIP() << "cannot make a " << odd.name << " here";

    std::string text, cause;
    EXPECT_FALSE(ReadRegular(path, text, cause));
    EXPECT_EQ(cause, odd.cause);
    for (const int flags : {O_RDONLY, O_WRONLY | O_APPEND, O_RDWR | O_APPEND}) {
        cause.clear();
        EXPECT_FALSE(OpenRegular(path, flags, 0, cause)) << flags;
        EXPECT_EQ(cause, odd.cause) << flags;
    }
    // The games folder neither lists it nor takes it up.
    const GamesFolder games(folder.Path());
    EXPECT_TRUE(games.List().empty());
    cause.clear();
    EXPECT_FALSE(HoldGame(path, cause));
    EXPECT_EQ(cause, odd.cause);
    EXPECT_EQ(ReadAll(victim), "the player's own file\nwhose last line stays\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddPathsTest, ::testing::ValuesIn(kOddPaths),
                         [](const ::testing::TestParamInfo<OddPath>& info) { return info.param.name; });

// A folder the player cannot write into is named as such, not as missing.
TEST(OddFoldersTest, AReadOnlyFolderIsNamedWithItsTrueCause) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    TempFolder folder;
    const fs::path games = folder / "games";
    fs::create_directory(games);
    fs::permissions(games, fs::perms::owner_read | fs::perms::owner_exec);
    fs::path made;
    std::string cause;
    EXPECT_FALSE(GamesFolder(games).StartNew(1'800'000'000, made, cause));
    EXPECT_EQ(cause, "Permission denied");
}

// Where the games folder should be stands a file.
TEST(OddFoldersTest, AFileWhereTheFolderGoesIsNamed) {
    TempFolder folder;
    WriteAll(folder / "games", "not a folder");
    fs::path made;
    std::string cause;
    EXPECT_FALSE(GamesFolder(folder / "games").StartNew(1'800'000'000, made, cause));
    EXPECT_FALSE(cause.empty());
    EXPECT_EQ(ReadAll(folder / "games"), "not a folder");
}

}  // namespace
}  // namespace mistrada::record_files_testing
