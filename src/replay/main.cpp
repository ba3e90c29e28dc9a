// mistrada3-replay [FILE]: plays a script of clicks and ticks against the
// game without a window or sound, and dumps its state on request.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <system_error>

#include "replay/ReplayDriver.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: mistrada3-replay [FILE]\n";
        return 2;
    }
    // A reader that goes away makes the next dump fail like any other
    // failed write (status 2), rather than killing the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    // The streams' own buffers report a failed read or write; the ones shared
    // with C's stdio would take a read error for the end of the input.
    std::ios::sync_with_stdio(false);

    mistrada::ReplayDriver driver;
    if (argc == 2) {
        // The whole path, however long: it is what the user typed.
        const std::string name = mistrada::Quoted(argv[1], std::numeric_limits<int>::max());
        std::error_code ec;
        if (std::filesystem::is_directory(argv[1], ec)) {
            std::cerr << "error: cannot read " << name << ": it is a directory\n";
            return 2;
        }
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "error: cannot read " << name << ": " << std::strerror(errno) << '\n';
            return 2;
        }
        return driver.Run(file, std::cout, std::cerr);
    }
    return driver.Run(std::cin, std::cout, std::cerr);
}
