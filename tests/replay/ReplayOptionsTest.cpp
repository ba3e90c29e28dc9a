// The replay program's own options, and what it tells someone who starts it
// bare on a terminal. The scripts it plays are untouched by them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/RunProgram.h"

namespace {

using Result = mistrada::testing::ProgramRun;
constexpr auto Execute = mistrada::testing::RunProgram;

const std::string kReplay = REPLAY_PROGRAM;

TEST(ReplayOptionsTest, HelpVersionAndMistakesAnswerOnTheirOwnStream) {
    const struct {
        std::string arguments;
        int status;
        std::string out;  // standard output, from its start
        std::string err;  // the whole of standard error
    } cases[] = {
        {"--help", 0, "Usage: mistrada3-replay [FILE]\n", ""},
        {"--version", 0, "mistrada3-replay " MISTRADA_VERSION "\n", ""},
        {"--fulscreen", 2, "", "mistrada3-replay: unknown option '--fulscreen' (see mistrada3-replay --help)\n"},
        {"-h", 2, "", "mistrada3-replay: unknown option '-h' (see mistrada3-replay --help)\n"},
        {"--help extra", 2, "", "mistrada3-replay: one script at most, not 2 words (see mistrada3-replay --help)\n"},
        {"--language", 2, "",
         "mistrada3-replay: option '--language' needs a value (ja or en) (see mistrada3-replay --help)\n"},
        {"-", 0, "", ""},  // standard input, here empty
    };
    const std::string errFile = ::testing::TempDir() + "replay-options.err";
    for (const auto& c : cases) {
        const Result run = Execute("env -u DISPLAY " + kReplay + " " + c.arguments + " 2>" + errFile + " </dev/null");
        std::ifstream errStream(errFile);
        const std::string err((std::istreambuf_iterator<char>(errStream)), std::istreambuf_iterator<char>());
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << c.arguments;
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "") << c.arguments;
        }
        EXPECT_EQ(err, c.err) << c.arguments;
    }
}

TEST(ReplayOptionsTest, TheVersionIsOneLine) {
    const Result run = Execute(kReplay + " --version");
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
}

// `-` reads the script from standard input, as with no file at all.
TEST(ReplayOptionsTest, ADashReadsStandardInput) {
    const Result run = Execute("printf 'click Label3\\ndump\\n' | " + kReplay + " - 2>&1");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, 15), "{\"closed\":false") << run.out;
}

// A script whose name starts with a dash is still a script.
TEST(ReplayOptionsTest, AFileNamedLikeAnOptionIsPlayed) {
    const std::string dir = ::testing::TempDir();
    std::ofstream(dir + "-dump.replay") << "dump\n";
    const Result run = Execute("cd '" + dir + "' && " + kReplay + " -dump.replay 2>&1");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, 15), "{\"closed\":false") << run.out;
}

// Started bare on a terminal it would wait in silence: it says what it
// reads, on standard error, and then plays what is typed as usual.
TEST(ReplayOptionsTest, OnATerminalItSaysItReadsStandardInput) {
    const std::string errFile = ::testing::TempDir() + "replay-terminal.err";
    // `script` gives the program a terminal for its standard input; what is
    // piped to `script` is typed on it, and its end ends the input.
    const Result run = Execute("printf 'dump\\n' | script -qec '" + kReplay + " 2>" + errFile + "' /dev/null");
    std::ifstream errStream(errFile);
    const std::string err((std::istreambuf_iterator<char>(errStream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(err,
              "mistrada3-replay: reading the script from standard input; end it with Ctrl-D "
              "(see mistrada3-replay --help)\n");
    EXPECT_NE(run.out.find("{\"closed\":false"), std::string::npos) << run.out;
}

}  // namespace
