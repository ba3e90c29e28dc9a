#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "record/DurableFile.h"
#include "record/SafeFile.h"

namespace mistrada {

// One kept game, as the folder knows it without replaying it.
struct KeptGame {
    std::filesystem::path file;
    std::time_t started = 0;  // from its name
    bool ended = false;       // its record says the game has ended
};

// The folder of recorded games: one file per game, named by the time it
// started, never overwritten. A window holds the game it plays with an
// advisory lock on its file; the kernel lets go of it when the window's
// process ends, however it ends, so a lock is never stale.
class GamesFolder {
public:
    // Finished games beyond this many (the newest kept) are let go;
    // unfinished ones are always kept.
    static constexpr std::size_t kKeptFinished = 20;

    explicit GamesFolder(std::filesystem::path folder, DiskWrites& disk = RealDiskWrites());

    const std::filesystem::path& Path() const { return folder_; }

    // The games, newest first. Files that are not our regular records are
    // passed over.
    std::vector<KeptGame> List() const;
    // The newest unfinished game no window plays; empty when none.
    std::filesystem::path NewestFree() const;

    // A new game's record, named by `started`, made and held; `made` is
    // its path. The folder is made first if need be.
    FileHandle StartNew(std::time_t started, std::filesystem::path& made, std::string& cause) const;

    // Lets go of finished games beyond the newest kKeptFinished (never one
    // a window holds). Returns how many went.
    std::size_t Prune() const;
    // The records of earlier versions (current.replay, previous.replay in
    // `oldFolder`) move in, once, named by when they were last written.
    // Returns one line for each that could not.
    std::vector<std::string> TakeOver(const std::filesystem::path& oldFolder) const;

    // The name a game started at `started` gets (UTC, sorts by time).
    static std::string NameFor(std::time_t started, int attempt = 0);

private:
    std::filesystem::path folder_;
    DiskWrites& disk_;
};

// Whether a window, this one or another, plays the game now.
bool IsHeld(const std::filesystem::path& record);
// Opens a game's record to go on with it, and holds it. An empty handle
// and the cause when a window holds it already or it cannot be opened.
FileHandle HoldGame(const std::filesystem::path& record, std::string& cause);

// Whether a record's last line says the game has ended.
bool RecordSaysEnded(const std::string& tail);

}  // namespace mistrada
