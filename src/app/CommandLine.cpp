/*
 * Turns the game's command-line words into LaunchOptions by looking each name up in one static
 * table whose rows carry the argument's name, the help line and an apply function that fills one
 * field and returns an error text, or empty when the value was fine. ParseCommandLine walks the
 * words in order, splits `--name=value`, takes the following word as the value when a row needs
 * one, and stops at the first problem with status 2 and one line for standard error. `--help` and
 * `--version` stop it with status 0 and their text for standard output. HelpText prints the same
 * table, so names and help come from one place. CheckNamedFiles is a separate step on the finished
 * options, testing the replay file and the record's place on disk.
 */
#include "app/CommandLine.h"

#include "app/SettingChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "record/SafeFile.h"

#include <algorithm>

namespace mistrada {
namespace {

// Shared by every flag row: the pointer-to-member picks which bool is set, so one function serves
// them all, and it never fails.
std::string Set(bool LaunchOptions::*field, LaunchOptions& options) {
    options.*field = true;
    return {};
}

// An empty name, as from `--record=`, is refused; the text is copied because the string_view
// points into the caller's words.
std::string SetFile(std::string LaunchOptions::*field, std::string_view file, LaunchOptions& options) {
    if (file.empty()) return "needs a file name";
    options.*field = std::string(file);
    return {};
}

// On refusal the field keeps its default 1.0; the range itself is decided by CheckedSpeed.
std::string SetSpeed(std::string_view text, LaunchOptions& options) {
    const auto speed = CheckedSpeed(text);
    if (!speed) return Refusal(SettingKind::Speed, text);
    options.speed = *speed;
    return {};
}

// Unlike SetSpeed, the field is written before the check, so the optional itself tells success: a
// refused zoom leaves it empty.
std::string SetZoom(std::string_view argument, LaunchOptions& options) {
    options.zoom = CheckedZoom(argument);
    return options.zoom ? "" : Refusal(SettingKind::Zoom, argument);
}

std::string SetMusicVolume(std::string_view argument, LaunchOptions& options) {
    options.musicVolume = CheckedVolume(argument);
    return options.musicVolume ? "" : Refusal(SettingKind::Volume, argument);
}

// Exact whole-name match with a linear search, so `--spe` is unknown; the pointer is into the
// static table and stays valid for the whole run.
const OptionRow* Find(std::string_view name) {
    const auto& table = OptionTable();
    const auto row = std::find_if(table.begin(), table.end(), [&](const OptionRow& r) { return r.name == name; });
    return row == table.end() ? nullptr : &*row;
}

// Builds a fresh result, so any options applied before the stop are dropped with it.
ParsedCommandLine Leave(int status, std::string text, bool toStderr) {
    ParsedCommandLine parsed;
    parsed.exitStatus = status;
    parsed.text = std::move(text);
    parsed.toStderr = toStderr;
    return parsed;
}

// Every parse error ends here, e.g. Refuse("unknown option '-x'") gives "mistrada3: unknown option
// '-x' (see mistrada3 --help)" plus a newline, status 2, on standard error.
ParsedCommandLine Refuse(std::string message) {
    return Leave(2, "mistrada3: " + message + " (see mistrada3 --help)\n", true);
}

}  // namespace

// Built once on first call; row order is the order `--help` prints. `--help` and `--version` have
// no apply function, so ParseCommandLine must keep returning before it calls apply for them.
// `--fullscreen` and `--window` write the same optional, so the last one given wins.
const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> table{
        {"--help", "", "show the options and leave", nullptr},
        {"--version", "", "show the version and leave", nullptr},
        {"--replay", "FILE", "watch a recorded game (a replay script); a click or key takes over",
         [](std::string_view v, LaunchOptions& o) { return SetFile(&LaunchOptions::replayFile, v, o); }},
        {"--speed", "F", "watch it F times faster, 0.01 to 10000 (default 1)", SetSpeed},
        {"--record", "FILE", "record the game in FILE instead of a file of its own in ~/.local/state/mistrada3/games/",
         [](std::string_view v, LaunchOptions& o) { return SetFile(&LaunchOptions::recordFile, v, o); }},
        {"--zoom", "F", "show the window at zoom F: 1, 1.5, 2, 2.5, 3 or 4", SetZoom},
        {"--fullscreen", "", "start in full screen",
         [](std::string_view, LaunchOptions& o) {
             o.fullScreen = true;
             return std::string();
         }},
        {"--window", "", "start in a window",
         [](std::string_view, LaunchOptions& o) {
             o.fullScreen = false;
             return std::string();
         }},
        {"--music-volume", "N", "music volume in percent, 0 to 100", SetMusicVolume},
        {"--mute", "", "start with the music muted",
         [](std::string_view, LaunchOptions& o) { return Set(&LaunchOptions::muteMusic, o); }},
        {"--no-sound", "", "no music and no beep",
         [](std::string_view, LaunchOptions& o) { return Set(&LaunchOptions::noSound, o); }},
        {"--soften-flashing", "", "show the phantom kingdom's flashing colours as a slow blend",
         [](std::string_view, LaunchOptions& o) { return Set(&LaunchOptions::softenFlashing, o); }},
        {"--music-repeats", "", "start each piece of music again when it ends",
         [](std::string_view, LaunchOptions& o) { return Set(&LaunchOptions::musicRepeats, o); }},
        {"--no-gamepad", "", "no game controllers: SDL is not loaded",
         [](std::string_view, LaunchOptions& o) { return Set(&LaunchOptions::noGamepad, o); }},
        {"--language", "LANG", "the game's language, ja or en (default: the desktop's)",
         [](std::string_view value, LaunchOptions& o) -> std::string {
             // An unknown code leaves the optional empty, which is both the error signal here and
             // "use the desktop's" if it got through.
             o.language = ParseLanguage(value);
             return o.language ? "" : "unknown language '" + std::string(value) + "' (ja or en)";
         }},
        {"--quit-after-first-frame", "", "leave once the first frame is on the screen",
         [](std::string_view, LaunchOptions& o) { return Set(&LaunchOptions::quitAfterFirstFrame, o); }, true},
        {"--quit-after-first-sound", "", "leave once the title music's first sound has gone to the device",
         [](std::string_view, LaunchOptions& o) { return Set(&LaunchOptions::quitAfterFirstSound, o); }, true},
        {"--virtual-gamepad", "", "plug in a game controller of SDL's own that is never touched",
         [](std::string_view, LaunchOptions& o) { return Set(&LaunchOptions::virtualGamepad, o); }, true},
    };
    return table;
}

// Returns the first problem as a whole line ending in a newline; the replay file must open
// read-only as a regular file.
std::string CheckNamedFiles(const LaunchOptions& options) {
    std::string cause;
    if (!options.replayFile.empty() && !OpenRegular(options.replayFile, O_RDONLY, 0, cause)) {
        return "mistrada3: cannot watch " + options.replayFile + ": " + cause + "\n";
    }
    if (!options.recordFile.empty()) {
        // Made absolute so that a bare name such as "game.txt" has the current folder as its
        // parent rather than an empty path.
        const std::filesystem::path record = std::filesystem::absolute(options.recordFile);
        // An existing record file must itself open as a regular file; a missing one instead needs
        // a folder that exists, is a folder, and can be written and searched so the file can be
        // created.
        if (::access(record.c_str(), F_OK) == 0) {
            if (!OpenRegular(record, O_RDONLY, 0, cause)) {
                return "mistrada3: cannot record in " + options.recordFile + ": " + cause + "\n";
            }
        } else {
            const std::filesystem::path folder = record.parent_path();
            struct stat info {};
            if (::stat(folder.c_str(), &info) != 0) {
                // errno is read straight after the failing call, before any other call can change
                // it.
                cause = std::strerror(errno);
            } else if (!S_ISDIR(info.st_mode)) {
                cause = "it is not a folder";
            } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
                cause = std::strerror(errno);
            }
            if (!cause.empty()) {
                return "mistrada3: cannot record in " + options.recordFile + ": its folder " + folder.string() + ": " +
                       cause + "\n";
            }
        }
    }
    return {};
}

// MISTRADA_VERSION must be a string literal for this compile-time concatenation.
std::string VersionText() { return "mistrada3 " MISTRADA_VERSION "\n"; }

std::string HelpText() {
    std::string text =
        "Usage: mistrada3 [OPTION]...\n"
        "A small role-playing game, in Japanese or English. The game is recorded as\n"
        "it is played and continued from the title; the options hold for one run,\n"
        "over the settings the game remembers.\n"
        "\n"
        "Options:\n";
    for (const OptionRow& row : OptionTable()) {
        if (row.hidden) continue;
        std::string left = "  " + std::string(row.name);
        if (!row.value.empty()) left += " " + std::string(row.value);
        // Pads the left column to 26 characters, but always leaves at least two spaces: "  --zoom
        // F" (10) becomes 26 wide, a 25-character left becomes 27.
        left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
        text += left + std::string(row.help) + "\n";
    }
    return text +
           "\n"
           "In the game, F1 lists the keys and a right click opens the menu.\n"
           "The whole manual: man mistrada3\n";
}

// Options are applied in order, so a repeated option overwrites the earlier one; the first error
// ends parsing.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
    ParsedCommandLine parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view word = arguments[i];
        std::string_view name = word;
        std::optional<std::string_view> inlineValue;
        // Only words starting with "--" are split, at the first '=': "--record=a=b" gives
        // "--record" and "a=b".
        if (const auto equals = word.find('='); word.substr(0, 2) == "--" && equals != std::string_view::npos) {
            name = word.substr(0, equals);
            inlineValue = word.substr(equals + 1);
        }
        const OptionRow* row = Find(name);
        // Any word not in the table, including a bare word with no dashes, is refused here.
        if (!row) return Refuse("unknown option '" + std::string(word) + "'");
        // Checked before the help and version tests, so `--help=x` is an error rather than the
        // help.
        if (row->value.empty() && inlineValue) return Refuse("option '" + std::string(name) + "' takes no value");
        // Later words are not read at all, but an error in an earlier word has already returned.
        if (name == "--help") return Leave(0, HelpText(), false);
        if (name == "--version") return Leave(0, VersionText(), false);
        std::string_view value;
        if (row->value.empty()) {
            // a flag
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // The next word is taken even if it starts with "--": `--record --mute` records in a
            // file named "--mute".
            value = arguments[++i];
        } else {
            return Refuse("option '" + std::string(name) + "' needs a value (" + std::string(row->value) + ")");
        }
        // For a flag `value` is still empty, which is what its apply function expects.
        if (std::string error = row->apply(value, parsed.options); !error.empty()) {
            return Refuse("option '" + std::string(name) + "': " + error);
        }
    }
    return parsed;
}

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    std::vector<std::string_view> arguments;
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseCommandLine(arguments);
}

}  // namespace mistrada
