/*
 * Checks what ParseCommandLine makes of a list of arguments. An unset exitStatus in the
 * ParsedCommandLine means the game goes on to run with the parsed options. A status of 0 comes
 * with help or version text for standard output. A status of 2 comes with a single line for
 * standard error that names the option at fault. Other tests check that HelpText lists each
 * OptionTable row that is not hidden, and that settings which are not given stay unset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace mistrada {
namespace {

// The list holds no program name, so its first element is already an option, as in
// Parse({"--help"}).
ParsedCommandLine Parse(std::vector<std::string_view> arguments) { return ParseCommandLine(arguments); }

// Both measuring flags are off when nothing is given.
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
    // startsWith is tested with rfind at position 0, which is a prefix match. The version's prefix
    // ends in a space, so the name must be followed by more text.
    const std::vector<Case> cases{
        {{"--help"}, "Usage: mistrada3"},
        {{"--version"}, "mistrada3 "},
        // The first of them wins, whatever follows.
        {{"--help", "--no-such"}, "Usage: mistrada3"},
        {{"--quit-after-first-frame", "--version"}, "mistrada3 "},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = Parse(c.arguments);
        // ASSERT ends the test on the first case with no status, before exitStatus is
        // dereferenced.
        ASSERT_TRUE(parsed.exitStatus) << c.startsWith;
        EXPECT_EQ(*parsed.exitStatus, 0);
        EXPECT_FALSE(parsed.toStderr);
        EXPECT_EQ(parsed.text.rfind(c.startsWith, 0), 0u) << parsed.text;
    }
}

TEST(CommandLineTest, TheVersionIsOneLine) {
    const std::string text = Parse({"--version"}).text;
    // The first newline must be the last character: in a 20-character text it sits at index 19.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST(CommandLineTest, HelpListsEveryOptionForPlayersAndNoneForScripts) {
    const std::string help = HelpText();
    for (const OptionRow& row : OptionTable()) {
        // A name must be followed by a space to count, so it is not found where it only begins a
        // longer word. Each row must be listed exactly when it is not hidden.
        EXPECT_EQ(help.find(std::string(row.name) + " ") != std::string::npos, !row.hidden) << row.name;
    }
}

TEST(CommandLineTest, MistakesAreOneLineNamingTheOptionAndStatusTwo) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string names;
    };
    // No short forms are taken, so "-h" is refused, and so is a bare word. A flag refuses a value
    // even when that value is 1. An empty language after "=" reaches the language check, while
    // "--language" alone is refused for lacking a value.
    const std::vector<Case> cases{
        {{"--no-such"}, "'--no-such'"},
        {{"-h"}, "'-h'"},
        {{"a-file"}, "'a-file'"},
        {{"--quit-after-first-frame", "--fulscreen"}, "'--fulscreen'"},
        {{"--help=yes"}, "'--help' takes no value"},
        {{"--quit-after-first-frame=1"}, "'--quit-after-first-frame'"},
        {{"--language", "fr"}, "unknown language 'fr'"},
        {{"--language=japanese"}, "unknown language 'japanese'"},
        {{"--language="}, "unknown language ''"},
        {{"--language"}, "'--language' needs a value"},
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
    // Both flags are set, whatever their order.
    const ParsedCommandLine parsed = Parse({"--quit-after-first-sound", "--quit-after-first-frame"});
    EXPECT_FALSE(parsed.exitStatus);
    EXPECT_TRUE(parsed.options.quitAfterFirstFrame);
    EXPECT_TRUE(parsed.options.quitAfterFirstSound);
}

TEST(CommandLineTest, WatchingAndRecordingTakeTheirFilesAndSpeed) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string replay, record;
        double speed;
    };
    // Speed defaults to 1.0 and both files to empty. Each option takes its value either after "="
    // or as the next argument, and a file name with a space stays one argument.
    const std::vector<Case> cases{
        {{}, "", "", 1.0},
        {{"--replay", "game.replay"}, "game.replay", "", 1.0},
        {{"--replay=game.replay", "--speed", "1000"}, "game.replay", "", 1000.0},
        {{"--speed=0.5", "--replay", "a b.replay"}, "a b.replay", "", 0.5},
        {{"--record", "/tmp/r.replay"}, "", "/tmp/r.replay", 1.0},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = Parse(c.arguments);
        ASSERT_FALSE(parsed.exitStatus) << parsed.text;
        EXPECT_EQ(parsed.options.replayFile, c.replay);
        EXPECT_EQ(parsed.options.recordFile, c.record);
        EXPECT_DOUBLE_EQ(parsed.options.speed, c.speed);
    }
}

TEST(CommandLineTest, ASpeedOrFileThatCannotBeIsRefusedByName) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string says;
    };
    // The bounds are 0.01 and 10000: 0, -2 and 1e-12 fall below, and 1e6 falls above. inf, nan and
    // trailing text such as 2x are refused too. "--replay" with nothing after it and "--record="
    // with an empty name get different wording.
    const std::vector<Case> cases{
        {{"--speed", "0"}, "mistrada3: option '--speed': takes a number from 0.01 to 10000, not '0'"},
        {{"--speed", "-2"}, "mistrada3: option '--speed': takes a number from 0.01 to 10000, not '-2'"},
        {{"--speed", "fast"}, "mistrada3: option '--speed': takes a number from 0.01 to 10000, not 'fast'"},
        {{"--speed", "2x"}, "mistrada3: option '--speed': takes a number from 0.01 to 10000, not '2x'"},
        {{"--speed", "inf"}, "mistrada3: option '--speed': takes a number from 0.01 to 10000, not 'inf'"},
        {{"--speed", "1e-12"}, "mistrada3: option '--speed': takes a number from 0.01 to 10000, not '1e-12'"},
        {{"--speed", "nan"}, "mistrada3: option '--speed': takes a number from 0.01 to 10000, not 'nan'"},
        {{"--speed", "1e6"}, "mistrada3: option '--speed': takes a number from 0.01 to 10000, not '1e6'"},
        {{"--replay"}, "mistrada3: option '--replay' needs a value (FILE)"},
        {{"--record="}, "mistrada3: option '--record': needs a file name"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = Parse(c.arguments);
        ASSERT_TRUE(parsed.exitStatus) << c.says;
        EXPECT_EQ(*parsed.exitStatus, 2);
        // The whole text is compared, so the "mistrada3: " prefix and the pointer to --help are
        // part of every such message.
        EXPECT_EQ(parsed.text, c.says + " (see mistrada3 --help)\n");
    }
}

TEST(CommandLineTest, TheLanguageIsTakenEitherWay) {
    // The language is optional, and it stays unset when not given.
    EXPECT_FALSE(Parse({}).options.language);
    EXPECT_EQ(Parse({"--language", "en"}).options.language, Language::English);
    EXPECT_EQ(Parse({"--language=ja"}).options.language, Language::Japanese);
    // The last one said counts.
    EXPECT_EQ(Parse({"--language=ja", "--language", "en"}).options.language, Language::English);
}

TEST(CommandLineTest, SettingsForOneRunAreTakenInEitherForm) {
    struct Case {
        std::vector<std::string_view> arguments;
        // This is a plain function pointer, so each case uses a lambda with no captures.
        bool (*holds)(const LaunchOptions&);
    };
    // Zoom takes 1, 2.5 and 4, and music volume takes 0 to 100. Each gamepad option leaves the
    // other one off.
    const std::vector<Case> cases{
        {{"--zoom", "2.5"}, [](const LaunchOptions& o) { return o.zoom == 2.5; }},
        {{"--zoom=1"}, [](const LaunchOptions& o) { return o.zoom == 1.0; }},
        {{"--zoom", "4"}, [](const LaunchOptions& o) { return o.zoom == 4.0; }},
        {{"--fullscreen"}, [](const LaunchOptions& o) { return o.fullScreen == true; }},
        {{"--window"}, [](const LaunchOptions& o) { return o.fullScreen == false; }},
        // The last word wins.
        {{"--window", "--fullscreen"}, [](const LaunchOptions& o) { return o.fullScreen == true; }},
        {{"--fullscreen", "--window"}, [](const LaunchOptions& o) { return o.fullScreen == false; }},
        {{"--music-volume", "0"}, [](const LaunchOptions& o) { return o.musicVolume == 0; }},
        {{"--music-volume=100"}, [](const LaunchOptions& o) { return o.musicVolume == 100; }},
        {{"--music-volume", "35"}, [](const LaunchOptions& o) { return o.musicVolume == 35; }},
        {{"--mute"}, [](const LaunchOptions& o) { return o.muteMusic; }},
        {{"--no-sound"}, [](const LaunchOptions& o) { return o.noSound; }},
        {{"--soften-flashing"}, [](const LaunchOptions& o) { return o.softenFlashing; }},
        {{"--music-repeats"}, [](const LaunchOptions& o) { return o.musicRepeats; }},
        {{"--no-gamepad"}, [](const LaunchOptions& o) { return o.noGamepad && !o.virtualGamepad; }},
        {{"--virtual-gamepad"}, [](const LaunchOptions& o) { return o.virtualGamepad && !o.noGamepad; }},
        // What is not given stays unset, so the remembered setting holds.
        {{"--mute"}, [](const LaunchOptions& o) { return !o.zoom && !o.fullScreen && !o.musicVolume; }},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = Parse(c.arguments);
        // front() needs every case to have at least one argument, which each case here does.
        ASSERT_FALSE(parsed.exitStatus) << c.arguments.front() << ": " << parsed.text;
        EXPECT_TRUE(c.holds(parsed.options)) << c.arguments.front();
    }
}

TEST(CommandLineTest, ABadSettingIsOneLineNamingTheOptionAndStatusTwo) {
    // Zoom refuses 5 and 0.5, outside the 1 to 4 taken above, and also refuses 1.25 inside that
    // range. Volume refuses 101 and -10, and the flags refuse any value.
    const std::vector<std::vector<std::string_view>> cases{
        {"--zoom", "5"},   {"--zoom", "0.5"}, {"--zoom", "2x"},          {"--zoom", ""},
        {"--zoom"},        {"--zoom=1.25"},   {"--music-volume", "101"}, {"--music-volume", "-10"},
        {"--music-volume", "ten"}, {"--music-volume", "50%"}, {"--music-volume"}, {"--mute=yes"},
        {"--no-gamepad=1"},
    };
    for (const auto& arguments : cases) {
        const ParsedCommandLine parsed = Parse(arguments);
        ASSERT_TRUE(parsed.exitStatus) << arguments.front();
        EXPECT_EQ(*parsed.exitStatus, 2);
        EXPECT_TRUE(parsed.toStderr);
        // The option's name is cut at '=': "--zoom=1.25" gives "--zoom". With no '=', find returns
        // npos and substr keeps the whole word.
        const std::string name(arguments.front().substr(0, arguments.front().find('=')));
        EXPECT_NE(parsed.text.find("'" + name + "'"), std::string::npos) << parsed.text;
        EXPECT_EQ(parsed.text.find('\n'), parsed.text.size() - 1) << parsed.text;
    }
}

}  // namespace
}  // namespace mistrada
