/*
 * Checks where records go. DefaultRecordPaths picks a state folder from the XDG state value or
 * from home, or none at all, and RecordPathsFor derives the files that sit beside a record the
 * player chose.
 */
#include <gtest/gtest.h>

#include "record/RecordPaths.h"

namespace mistrada {
namespace {

TEST(RecordPathsTest, TheRecordLivesInThePlayersStateFolder) {
    struct Case {
        const char* xdgStateHome;
        const char* home;
        const char* folder;  // none: nowhere to record
    };
    // An empty or relative state value falls back to home's .local/state; with no home, or an
    // empty one, there is nowhere to record.
    const Case cases[] = {
        {"/state", "/home/p", "/state/mistrada3"},
        {nullptr, "/home/p", "/home/p/.local/state/mistrada3"},
        {"", "/home/p", "/home/p/.local/state/mistrada3"},
        // A relative folder is ignored, as the base directory rules ask.
        {"state", "/home/p", "/home/p/.local/state/mistrada3"},
        {nullptr, nullptr, nullptr},
        {nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        const auto paths = DefaultRecordPaths(c.xdgStateHome, c.home);
        // Home is printed so that a failing case can be told apart; a null home shows as "(no
        // home)".
        ASSERT_EQ(paths.has_value(), c.folder != nullptr) << (c.home ? c.home : "(no home)");
        if (!paths) continue;
        const std::filesystem::path folder = c.folder;
        // In the default layout, games go into a subfolder, and earlier is the state folder
        // itself.
        EXPECT_EQ(paths->games, folder / "games");
        EXPECT_EQ(paths->earlier, folder);
        EXPECT_FALSE(paths->OneFile());
    }
}

TEST(RecordPathsTest, AChosenFileNamesTheOnesBesideIt) {
    // A chosen file means one-file mode, and the previous record is that path with ".previous"
    // appended.
    const RecordPaths paths = RecordPathsFor("/tmp/mine.replay");
    EXPECT_TRUE(paths.OneFile());
    EXPECT_EQ(paths.file, "/tmp/mine.replay");
    EXPECT_EQ(paths.previous, "/tmp/mine.replay.previous");
}

}  // namespace
}  // namespace mistrada
