// The replay program as a user runs it: from a file or standard input.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
    int status;
    std::string out;
};

Result Execute(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

const std::string kReplay = REPLAY_PROGRAM;

TEST(ReplayCommandTest, ReadsAScriptFile) {
    const std::string path = ::testing::TempDir() + "new_game.replay";
    std::ofstream(path) << "click Label3\nclick Panel1\nclick Panel1\ndump\n";
    const Result run = Execute(kReplay + " " + path);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"Money\":40"), std::string::npos);
}

TEST(ReplayCommandTest, ReadsStandardInputAndReportsErrorsOnStandardError) {
    const Result ok = Execute("printf 'dump\\n' | " + kReplay);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out.substr(0, 15), "{\"closed\":false");

    const Result bad = Execute("printf 'dump\\nclick Panel13\\n' | " + kReplay + " 2>&1 >/dev/null");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "error: line 2: 'Panel13' is not shown\n");
}

TEST(ReplayCommandTest, AMissingScriptIsAnError) {
    const Result run = Execute(kReplay + " /nonexistent/script 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("cannot read"), std::string::npos);
}

}  // namespace
