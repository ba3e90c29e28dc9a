#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mistrada {

// Where a run records its games: a folder with one file per game (the
// player's own), or the one file the command line names.
struct RecordPaths {
    // The folder of games, and the folder where earlier versions kept
    // current.replay and previous.replay (taken over once).
    std::filesystem::path games;
    std::filesystem::path earlier;
    // `--record FILE`: FILE, and the game before it kept beside it.
    std::filesystem::path file;
    std::filesystem::path previous;

    bool OneFile() const { return !file.empty(); }
};

// The folder of games in `state` (the game's state folder), whose
// records of earlier versions it takes over.
RecordPaths GamesIn(const std::filesystem::path& state);
// $XDG_STATE_HOME/mistrada3/games/, by default
// ~/.local/state/mistrada3/games/ (a relative XDG_STATE_HOME is ignored,
// as the XDG base directory rules ask); none without a home.
std::optional<RecordPaths> DefaultRecordPaths(const char* xdgStateHome, const char* home);
// `--record FILE`: the record is FILE, the game before it FILE.previous.
RecordPaths RecordPathsFor(const std::filesystem::path& file);
// This run's: FILE of `--record FILE` if given, else the default.
std::optional<RecordPaths> RecordPathsOfRun(const std::string& recordFile);

}  // namespace mistrada
