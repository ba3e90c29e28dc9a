/*
 * Turns either an explicit record file or the environment's state folder into the three paths a
 * record needs: the live record, the one kept before it, and where an unusable one is moved aside.
 */
#include "app/RecordPaths.h"

#include <cstdlib>

namespace mistrada {

std::optional<RecordPaths> DefaultRecordPaths(const char* xdgStateHome, const char* home) {
    std::filesystem::path state;
    // An empty or relative XDG_STATE_HOME falls through to HOME, and an empty HOME counts as none.
    if (xdgStateHome && std::filesystem::path(xdgStateHome).is_absolute()) {
        state = xdgStateHome;
    } else if (home && *home) {
        state = std::filesystem::path(home) / ".local" / "state";
    } else {
        return std::nullopt;
    }
    const std::filesystem::path folder = state / "mistrada3";
    return RecordPaths{folder / "current.replay", folder / "previous.replay", folder / "current.replay.broken"};
}

RecordPaths RecordPathsFor(const std::filesystem::path& file) {
    std::filesystem::path previous = file;
    // Appended, not swapped for the extension: game.rec gives game.rec.previous.
    previous += ".previous";
    std::filesystem::path broken = file;
    broken += ".broken";
    return RecordPaths{file, previous, broken};
}

std::optional<RecordPaths> RecordPathsOfRun(const std::string& recordFile) {
    if (!recordFile.empty()) return RecordPathsFor(recordFile);
    return DefaultRecordPaths(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

}  // namespace mistrada
