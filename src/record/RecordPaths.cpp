/*
 * Works out where a run keeps its records: the file given by `--record`, with a ".previous" file
 * beside it, or else a games folder under the XDG state folder or ~/.local/state, or nothing when
 * neither gives a base.
 */
#include "record/RecordPaths.h"

#include <cstdlib>

namespace mistrada {

std::optional<RecordPaths> DefaultRecordPaths(const char* xdgStateHome, const char* home) {
    std::filesystem::path state;
    // An empty or relative XDG_STATE_HOME fails the absolute check and falls through to HOME, so
    // with HOME "/home/p" the state is "/home/p/.local/state".
    if (xdgStateHome && std::filesystem::path(xdgStateHome).is_absolute()) {
        state = xdgStateHome;
    } else if (home && *home) {
        state = std::filesystem::path(home) / ".local" / "state";
    } else {
        return std::nullopt;
    }
    return GamesIn(state / "mistrada3");
}

RecordPaths GamesIn(const std::filesystem::path& state) {
    RecordPaths paths;
    paths.games = state / "games";
    paths.earlier = state;
    return paths;
}

RecordPaths RecordPathsFor(const std::filesystem::path& file) {
    RecordPaths paths;
    paths.file = file;
    paths.previous = file;
    // `+=` extends the file name itself, so "run.txt" becomes "run.txt.previous" and not a new
    // path component.
    paths.previous += ".previous";
    return paths;
}

std::optional<RecordPaths> RecordPathsOfRun(const std::string& recordFile) {
    if (!recordFile.empty()) return RecordPathsFor(recordFile);
    return DefaultRecordPaths(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

}  // namespace mistrada
