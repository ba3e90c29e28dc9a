// The replay program as a user runs it: from a file or standard input.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/RunProgram.h"

namespace {

using Result = mistrada::testing::ProgramRun;
// The commands below use pipes and redirections, so the string is handed to a shell. `status` is
// the exit status and `out` is what arrives on standard output.
constexpr auto Execute = mistrada::testing::RunProgram;

// REPLAY_PROGRAM is defined outside this file and names the program that is run.
const std::string kReplay = REPLAY_PROGRAM;

TEST(ReplayCommandTest, ReadsAScriptFile) {
    const std::string path = ::testing::TempDir() + "new_game.replay";
    // Starts a new game and clicks twice, reaching a point where the dump shows Money 40.
    std::ofstream(path) << "click Label3\nclick Panel1\nclick Panel1\ndump\n";
    const Result run = Execute(kReplay + " " + path);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"Money\":40"), std::string::npos);
}

TEST(ReplayCommandTest, ReadsStandardInputAndReportsErrorsOnStandardError) {
    const Result ok = Execute("printf 'dump\\n' | " + kReplay);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out.substr(0, 15), "{\"closed\":false");

    // `2>&1` first points standard error at the captured pipe, and `>/dev/null` then discards the
    // dump, so `out` holds only the error.
    const Result bad = Execute("printf 'dump\\nclick Panel13\\n' | " + kReplay + " 2>&1 >/dev/null");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "error: line 2: 'Panel13' is not shown\n");
}

TEST(ReplayCommandTest, AMissingScriptIsAnError) {
    const Result run = Execute(kReplay + " /nonexistent/script 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("cannot read"), std::string::npos);
}

// Whatever it is handed, the program ends with one error line and status 2.
TEST(ReplayCommandTest, HostileInputAndOutputEndInOneErrorLine) {
    const std::string dir = ::testing::TempDir();
    const std::string script = dir + "dumps.replay";
    std::ofstream(script) << "dump\ndump\n";
    const struct {
        const char* label;
        std::string arguments;
        std::string said;
    } cases[] = {
        {"a directory as the script", dir, "error: cannot read '" + dir + "': it is a directory\n"},
        {"a directory as standard input", "< " + dir, "error: line 1: cannot read the input\n"},
        {"endless zeros", "/dev/zero", "error: line 1: longer than 65536 bytes\n"},
        {"a full disk", script + " >/dev/full", "error: line 1: cannot write the dump\n"},
        {"a closed standard output", script + " >&-", "error: line 1: cannot write the dump\n"},
    };
    for (const auto& c : cases) {
        // `timeout` bounds the /dev/zero case. Standard error is redirected before each case's own
        // redirections, so sending standard output to /dev/full or closing it leaves the error
        // text still captured.
        const Result run = Execute("timeout 20 " + kReplay + " 2>&1 " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.label;
        EXPECT_EQ(run.out, c.said) << c.label;
    }
}

// A reader that stops reading (`... | head -1`) makes the next dump fail:
// status 2, not a silent death by SIGPIPE.
TEST(ReplayCommandTest, AReaderThatGoesAwayIsAFailedWrite) {
    const std::string script = ::testing::TempDir() + "many_dumps.replay";
    std::ofstream file(script);
    // Many dumps, so that some write happens after `head` has taken its one byte and gone.
    for (int i = 0; i < 200; ++i) file << "dump\n";
    file.close();
    const std::string status = ::testing::TempDir() + "replay_status";
    // In a pipeline, `$?` would be `head`'s status, so the subshell writes the program's own
    // status to a file and `cat` prints it.
    const Result run = Execute("(" + kReplay + " " + script + " 2>/dev/null; echo $? >" + status +
                               ") | head -c 1 >/dev/null; cat " + status);
    EXPECT_EQ(run.out, "2\n");
}

TEST(ReplayCommandTest, AnUnreadableScriptIsAnError) {
    // Root reads files whatever their mode, so this case could not fail for root.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string script = ::testing::TempDir() + "secret.replay";
    std::ofstream(script) << "dump\n";
    // Mode 0 removes every permission, so the program's open fails with EACCES.
    chmod(script.c_str(), 0);
    const Result run = Execute(kReplay + " " + script + " 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "error: cannot read '" + script + "': Permission denied\n");
}

}  // namespace
