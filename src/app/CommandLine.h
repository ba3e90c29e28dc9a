#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/Language.h"

// The game's command line, read before any window or display is needed, so
// `--help`, `--version` and a mistyped option answer anywhere.

namespace mistrada {

// Everything the command line can ask of one run. Each option fills its
// own field; what the player left out stays as it is here.
struct LaunchOptions {
    // For measuring start-up: leave once the first frame is on the screen,
    // or once the title music's first sound has gone to the device.
    bool quitAfterFirstFrame = false;
    bool quitAfterFirstSound = false;
    // Watch a replay script in the window, this many times faster than
    // it was played; empty: play.
    std::string replayFile;
    double speed = 1.0;
    // Record the game here instead of the player's state folder.
    std::string recordFile;

    // The player's settings for this run only, over the remembered ones.
    std::optional<double> zoom;
    std::optional<bool> fullScreen;  // --fullscreen, or --window for false
    std::optional<int> musicVolume;  // percent
    bool muteMusic = false;
    bool noSound = false;            // neither music nor beep; nothing loaded
    bool softenFlashing = false;
    bool musicRepeats = false;
    bool noGamepad = false;          // SDL is never loaded
    // For measuring: a game controller of SDL's own plugged in, idle.
    bool virtualGamepad = false;
    // The language of the game's texts; none: the desktop's.
    std::optional<Language> language;
};

// One row of the option table. `value` names the option's argument in the
// help ("F", "FILE"); empty for a flag. `apply` takes the argument (empty
// for a flag) and returns an error, or empty when it was fine.
struct OptionRow {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    std::string (*apply)(std::string_view argument, LaunchOptions& options);
    // Left out of `--help`: for benchmark scripts, not players.
    bool hidden = false;
};

const std::vector<OptionRow>& OptionTable();

// What main() does after reading the command line: run the game with these
// options, or leave at once with this text on this stream and this status.
struct ParsedCommandLine {
    LaunchOptions options;
    std::optional<int> exitStatus;
    std::string text;      // the help, the version, or the one-line error
    bool toStderr = false;  // errors go to standard error
};

// `--opt VALUE` and `--opt=VALUE` are both taken.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);
ParsedCommandLine ParseCommandLine(int argc, char** argv);

// The files the options name, checked before any window opens: the
// script to watch must be a regular file that can be read, the record's
// folder one the game can write into. Empty, or the one line to leave with
// (status 2).
std::string CheckNamedFiles(const LaunchOptions& options);

std::string HelpText();
std::string VersionText();

}  // namespace mistrada
