#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace mistrada::testing {

// What a shell command printed on its standard output, and how it left.
struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out;
};

// Runs `command` through the shell, as a user would type it, and reads all
// it prints.
inline ProgramRun RunProgram(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 65536> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace mistrada::testing
