#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace mistrada {
namespace {

ParsedCommandLine Parse(std::vector<std::string_view> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLineTest, NoArgumentsRunTheGameAsItWas) {
    const ParsedCommandLine parsed = Parse({});
    EXPECT_FALSE(parsed.exitStatus);
    EXPECT_FALSE(parsed.options.quitAfterFirstFrame);
    EXPECT_FALSE(parsed.options.quitAfterFirstSound);
}

TEST(CommandLineTest, HelpAndVersionLeaveAtOnceOnStandardOutput) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string startsWith;
    };
    const std::vector<Case> cases{
        {{"--help"}, "Usage: mistrada3"},
        {{"--version"}, "mistrada3 "},
        // The first of them wins, whatever follows.
        {{"--help", "--no-such"}, "Usage: mistrada3"},
        {{"--quit-after-first-frame", "--version"}, "mistrada3 "},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = Parse(c.arguments);
        ASSERT_TRUE(parsed.exitStatus) << c.startsWith;
        EXPECT_EQ(*parsed.exitStatus, 0);
        EXPECT_FALSE(parsed.toStderr);
        EXPECT_EQ(parsed.text.rfind(c.startsWith, 0), 0u) << parsed.text;
    }
}

TEST(CommandLineTest, TheVersionIsOneLine) {
    const std::string text = Parse({"--version"}).text;
    EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST(CommandLineTest, HelpListsEveryOptionForPlayersAndNoneForScripts) {
    const std::string help = HelpText();
    for (const OptionRow& row : OptionTable()) {
        EXPECT_EQ(help.find(std::string(row.name) + " ") != std::string::npos, !row.hidden) << row.name;
    }
}

TEST(CommandLineTest, MistakesAreOneLineNamingTheOptionAndStatusTwo) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string names;
    };
    const std::vector<Case> cases{
        {{"--no-such"}, "'--no-such'"},
        {{"-h"}, "'-h'"},
        {{"a-file"}, "'a-file'"},
        {{"--quit-after-first-frame", "--fulscreen"}, "'--fulscreen'"},
        {{"--help=yes"}, "'--help' takes no value"},
        {{"--quit-after-first-frame=1"}, "'--quit-after-first-frame'"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = Parse(c.arguments);
        ASSERT_TRUE(parsed.exitStatus) << c.names;
        EXPECT_EQ(*parsed.exitStatus, 2);
        EXPECT_TRUE(parsed.toStderr);
        EXPECT_NE(parsed.text.find(c.names), std::string::npos) << parsed.text;
        EXPECT_EQ(parsed.text.find('\n'), parsed.text.size() - 1) << parsed.text;
    }
}

TEST(CommandLineTest, FlagsForMeasuringAreTaken) {
    const ParsedCommandLine parsed = Parse({"--quit-after-first-sound", "--quit-after-first-frame"});
    EXPECT_FALSE(parsed.exitStatus);
    EXPECT_TRUE(parsed.options.quitAfterFirstFrame);
    EXPECT_TRUE(parsed.options.quitAfterFirstSound);
}

}  // namespace
}  // namespace mistrada
