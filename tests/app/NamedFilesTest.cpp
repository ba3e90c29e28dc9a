// The files the command line names are checked before any window opens:
// one line with the true cause, status 2.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"

namespace mistrada {
namespace {

namespace fs = std::filesystem;

// Sets up one path of each kind in a fresh folder: a readable replay, a folder, a FIFO and a plain
// file. Each row lists an option and the exact line expected from it, where an empty line means
// the path is accepted. Recording may replace an existing file, and for a new file the message
// names the parent folder when that is what fails.
TEST(NamedFilesTest, WhatCannotBeWatchedOrRecordedIsOneLineWithItsCause) {
    // mkdtemp replaces the XXXXXX in place, so it is given the string's own writable buffer.
    std::string name = (fs::path(::testing::TempDir()) / "named-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    const fs::path folder = name;
    std::ofstream(folder / "game.replay") << "click Label3\n";
    fs::create_directory(folder / "a folder");
    ::mkfifo((folder / "fifo").c_str(), 0644);
    std::ofstream(folder / "plain") << "a file";
    const std::string at = folder.string() + "/";
    struct Case {
        std::vector<std::string> arguments;
        std::string says;  // empty: fine
    };
    const std::vector<Case> cases{
        {{"--replay", at + "game.replay"}, ""},
        {{"--replay", at + "missing"}, "mistrada3: cannot watch " + at + "missing: No such file or directory\n"},
        {{"--replay", at + "a folder"}, "mistrada3: cannot watch " + at + "a folder: it is a folder\n"},
        {{"--replay", at + "fifo"}, "mistrada3: cannot watch " + at + "fifo: it is a FIFO\n"},
        {{"--record", at + "new.replay"}, ""},
        {{"--record", at + "game.replay"}, ""},
        {{"--record", at + "a folder"}, "mistrada3: cannot record in " + at + "a folder: it is a folder\n"},
        {{"--record", at + "fifo"}, "mistrada3: cannot record in " + at + "fifo: it is a FIFO\n"},
        {{"--record", at + "plain/new.replay"},
         "mistrada3: cannot record in " + at + "plain/new.replay: its folder " + at + "plain: it is not a folder\n"},
        {{"--record", at + "none/new.replay"},
         "mistrada3: cannot record in " + at + "none/new.replay: its folder " + at +
             "none: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        // The views point into c.arguments, which outlives the parse.
        const std::vector<std::string_view> arguments(c.arguments.begin(), c.arguments.end());
        const ParsedCommandLine parsed = ParseCommandLine(arguments);
        // Parsing must succeed, so any message comes from CheckNamedFiles alone.
        ASSERT_FALSE(parsed.exitStatus) << parsed.text;
        EXPECT_EQ(CheckNamedFiles(parsed.options), c.says) << c.arguments[1];
    }
    // remove_all also takes the FIFO and the nested folders.
    fs::remove_all(folder);
}

}  // namespace
}  // namespace mistrada
