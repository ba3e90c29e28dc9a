// mistrada3-replay [FILE]: plays a script of clicks and ticks against the
// game without a window or sound, and dumps its state on request.
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "replay/ReplayDriver.h"
#include "text/Catalogue.h"

namespace {

// Every mistake on the command line ends so, after the program's name.
constexpr const char* kSeeHelp = " (see mistrada3-replay --help)\n";

constexpr const char* kHelp =
    "Usage: mistrada3-replay [FILE]\n"
    "Plays a script of a player's actions against the game, without a window\n"
    "or sound, from FILE or else standard input (also when FILE is -), and\n"
    "writes the game's whole state as one line of JSON at each dump.\n"
    "\n"
    "Commands, one a line (# starts a comment):\n"
    "  clock MS          time of day for later reseeds, ms since midnight UTC\n"
    "  click CONTROL     a click on a shown control; Form1 is the bare window\n"
    "  tick TIMER        one tick of a running timer (Timer1, Timer2)\n"
    "  finish CUE        the cue's piece plays to its end (TitleMusic, ...)\n"
    "  close             the window's close button\n"
    "  dump              the whole state as one line of JSON\n"
    "\n"
    "Options:\n"
    "  --language LANG   the texts of the dumps in ja (the default) or en\n"
    "  --help            show this help and leave\n"
    "  --version         show the version and leave\n"
    "\n"
    "Exit status: 0 at the end of the script, 2 at the first error, which is\n"
    "told in one line on standard error. The whole language and the dump\n"
    "format: man mistrada3-replay\n";

// Takes `--language CODE` or `--language=CODE` out of the arguments. The
// dumps stay Japanese unless asked, so every existing replay reads the same.
bool TakeLanguage(int& argc, char** argv) {
    mistrada::Language language = mistrada::Language::Japanese;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        std::optional<std::string_view> code;
        if (word == "--language") {
            if (i + 1 == argc) {
                std::cerr << "mistrada3-replay: option '--language' needs a value (ja or en)" << kSeeHelp;
                return false;
            }
            code = argv[++i];
        } else if (word.starts_with("--language=")) {
            code = word.substr(std::string_view("--language=").size());
        } else {
            argv[kept++] = argv[i];
            continue;
        }
        const auto parsed = mistrada::ParseLanguage(*code);
        if (!parsed) {
            std::cerr << "mistrada3-replay: option '--language': unknown language " << mistrada::EchoedName(*code)
                      << " (ja or en)" << kSeeHelp;
            return false;
        }
        language = *parsed;
    }
    argc = kept;
    if (const std::string error = mistrada::UseLanguage(language); !error.empty()) {
        std::cerr << "mistrada3-replay: " << error << '\n';
        return false;
    }
    return true;
}

// Besides --language, only --help and --version are options; any other word is a script, unless
// it looks like an option and no file has that name.
bool LooksLikeOption(const char* word) {
    std::error_code ec;
    return word[0] == '-' && word[1] != '\0' && !std::filesystem::exists(word, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (!TakeLanguage(argc, argv)) return 2;
    if (argc == 2) {
        const std::string_view word = argv[1];
        if (word == "--help") {
            std::cout << kHelp;
            return std::cout.flush() ? 0 : 2;
        }
        if (word == "--version") {
            std::cout << "mistrada3-replay " MISTRADA_VERSION "\n";
            return std::cout.flush() ? 0 : 2;
        }
        if (LooksLikeOption(argv[1])) {
            std::cerr << "mistrada3-replay: unknown option " << mistrada::EchoedName(word) << kSeeHelp;
            return 2;
        }
    }
    if (argc > 2) {
        std::cerr << "mistrada3-replay: one script at most, not " << argc - 1 << " words" << kSeeHelp;
        return 2;
    }
    // A reader that goes away makes the next dump fail like any other
    // failed write (status 2), rather than killing the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    // The streams' own buffers report a failed read or write; the ones shared
    // with C's stdio would take a read error for the end of the input.
    std::ios::sync_with_stdio(false);

    mistrada::ReplayDriver driver;
    // `-` is standard input, as for the other tools.
    if (argc == 2 && std::string_view(argv[1]) != "-") {
        // The whole path, however long: it is what the user typed.
        const std::string name = mistrada::EchoedName(argv[1], std::numeric_limits<int>::max());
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
    // Someone who typed the bare command would otherwise wait on a silent
    // terminal.
    if (isatty(STDIN_FILENO)) {
        std::cerr << "mistrada3-replay: reading the script from standard input; "
                     "end it with Ctrl-D (see mistrada3-replay --help)\n";
    }
    return driver.Run(std::cin, std::cout, std::cerr);
}
