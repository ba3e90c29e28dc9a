/*
 * Keeps one record per game in a folder, named by its start time in UTC, and uses non-blocking
 * flock locks to tell which records a window is playing. List turns each name back into its start
 * time and reads the last bytes of each file to see whether the game ended; NewestFree and Prune
 * build on that newest-first list. StartNew and TakeOver make names with exclusive creation or
 * hard links, so an existing record is never overwritten, and sync the folder after each change of
 * its entries.
 */
#include "record/GamesFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "replay/Recorder.h"

namespace mistrada {
namespace {

constexpr std::string_view kSuffix = ".replay";

// "2026-12-16T00-41-57Z.replay", or "...Z-2.replay" for a second game of
// that second: the time it names, or -1 for a name not of ours.
std::time_t StartOf(const std::string& name) {
    // %n stores how many characters the six fields took; only 20, the fixed-width stamp through
    // the Z, passes, so a field written short, such as a one-digit month, is rejected.
    std::tm when{};
    int consumed = 0;
    if (std::sscanf(name.c_str(), "%4d-%2d-%2dT%2d-%2d-%2dZ%n", &when.tm_year, &when.tm_mon, &when.tm_mday,
                    &when.tm_hour, &when.tm_min, &when.tm_sec, &consumed) != 6 ||
        consumed != 20 || !name.ends_with(kSuffix)) {
        return -1;
    }
    // What lies between the Z and the suffix must be empty or a dash followed by digits, the
    // counter NameFor adds.
    const std::string_view rest = std::string_view(name).substr(20, name.size() - 20 - kSuffix.size());
    if (!rest.empty() && (rest[0] != '-' || rest.find_first_not_of("0123456789", 1) != std::string_view::npos)) {
        return -1;
    }
    // tm counts years from 1900 and months from 0; timegm reads the fields as UTC, matching
    // gmtime_r in NameFor.
    when.tm_year -= 1900;
    when.tm_mon -= 1;
    return timegm(&when);
}

bool TryLock(int fd) {
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting; only an interrupted
    // call is retried.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

std::string Tail(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {};
    // At most the last 64 bytes are read, and a shorter file is read whole from offset 0. A failed
    // fstat or pread gives an empty tail, which reads as not ended.
    const off_t from = std::max<off_t>(0, info.st_size - 64);
    std::string tail(static_cast<std::size_t>(info.st_size - from), '\0');
    const ssize_t got = ::pread(fd, tail.data(), tail.size(), from);
    tail.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return tail;
}

}  // namespace

bool RecordSaysEnded(const std::string& tail) { return tail.ends_with(kEndedLine); }

GamesFolder::GamesFolder(std::filesystem::path folder, DiskWrites& disk) : folder_(std::move(folder)), disk_(disk) {}

// Attempt 0 gives the plain name; attempt 1 appends -2 and attempt 2 appends -3, before the
// suffix.
std::string GamesFolder::NameFor(std::time_t started, int attempt) {
    std::tm when{};
    gmtime_r(&started, &when);
    char name[64];
    std::strftime(name, sizeof name, "%Y-%m-%dT%H-%M-%SZ", &when);
    std::string result = name;
    if (attempt > 0) result += "-" + std::to_string(attempt + 1);
    return result + std::string(kSuffix);
}

std::vector<KeptGame> GamesFolder::List() const {
    std::vector<KeptGame> games;
    std::error_code ec;
    // With an error code, a missing or unreadable folder makes the iterator yield nothing, so the
    // list is then empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        const std::time_t started = StartOf(name);
        if (started < 0) continue;
        std::string cause;
        // A file that cannot be opened as a regular file is left out of the list.
        const FileHandle file = OpenRegular(entry.path(), O_RDONLY, 0, cause);
        if (!file) continue;
        games.push_back({entry.path(), started, RecordSaysEnded(Tail(file.Get()))});
    }
    // The name holds the start time to the second and a count within it.
    std::sort(games.begin(), games.end(), [](const KeptGame& a, const KeptGame& b) {
        // Within the same second a longer name comes first, so -10 sorts before -9 and any counted
        // name before the plain one; names of equal length fall back to descending order.
        if (a.started != b.started) return a.started > b.started;
        if (a.file.filename().string().size() != b.file.filename().string().size()) {
            return a.file.filename().string().size() > b.file.filename().string().size();
        }
        return a.file.filename() > b.file.filename();
    });
    return games;
}

bool IsHeld(const std::filesystem::path& file) {
    std::string cause;
    // flock conflicts between separate opens even within one process, so this fresh descriptor
    // finds this window's own held game held too.
    const FileHandle handle = OpenRegular(file, O_RDONLY, 0, cause);
    if (!handle) return false;
    return !TryLock(handle.Get());  // let go with the handle
}

std::filesystem::path GamesFolder::NewestFree() const {
    for (const KeptGame& game : List()) {
        // List is newest first, so the first game that is unfinished and unheld is the newest such
        // game.
        if (!game.ended && !IsHeld(game.file)) return game.file;
    }
    return {};
}

FileHandle HoldGame(const std::filesystem::path& file, std::string& cause) {
    // When the lock fails, the opened handle is dropped on return, so only a caller that succeeds
    // keeps a descriptor.
    FileHandle handle = OpenRegular(file, O_RDWR | O_APPEND, 0, cause);
    if (!handle) return handle;
    if (!TryLock(handle.Get())) {
        cause = "another window is playing it";
        return {};
    }
    return handle;
}

FileHandle GamesFolder::StartNew(std::time_t started, std::filesystem::path& made, std::string& cause) const {
    if (cause = MakeFolder(folder_); !cause.empty()) return {};
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = folder_ / NameFor(started, attempt);
        // O_EXCL makes an existing name fail with EEXIST, which moves on to the next count; any
        // other failure returns the empty handle with OpenRegular's cause.
        FileHandle file = OpenRegular(made, O_RDWR | O_CREAT | O_EXCL | O_APPEND, 0644, cause);
        if (!file && errno == EEXIST) continue;
        if (!file) return file;
        TryLock(file.Get());  // a file nobody else can have opened yet
        // The folder is synced so that the new name survives a crash along with the file.
        disk_.SyncFolder(folder_);
        return file;
    }
    cause = "too many games started in one second";
    return {};
}

std::size_t GamesFolder::Prune() const {
    std::size_t finished = 0;
    std::size_t gone = 0;
    for (const KeptGame& game : List()) {
        // Going newest first, each ended game is counted and the first 20 are kept, while
        // unfinished games are never counted or removed; with 23 ended games, only the 3 oldest
        // are tried.
        if (!game.ended || ++finished <= kKeptFinished) continue;
        std::string cause;
        const FileHandle handle = OpenRegular(game.file, O_RDONLY, 0, cause);
        // Held while it goes, so no window takes it up in between.
        if (!handle || !TryLock(handle.Get())) continue;
        // The lock goes when the handle leaves scope at the end of this pass.
        if (::unlink(game.file.c_str()) == 0) ++gone;
    }
    if (gone > 0) disk_.SyncFolder(folder_);
    return gone;
}

std::vector<std::string> GamesFolder::TakeOver(const std::filesystem::path& oldFolder) const {
    std::vector<std::string> problems;
    // previous.replay is taken over before current.replay, and each is named by its own
    // modification time.
    for (const char* old : {"previous.replay", "current.replay"}) {
        const std::filesystem::path from = oldFolder / old;
        struct stat info {};
        // lstat does not follow a symbolic link, so a link in the old folder counts as not regular
        // and stays where it is.
        if (::lstat(from.c_str(), &info) != 0) continue;  // nothing to take over
        if (!S_ISREG(info.st_mode)) {
            problems.push_back(from.string() + " is left where it is (" + NotRegular(info.st_mode) + ")");
            continue;
        }
        if (std::string cause = MakeFolder(folder_); !cause.empty()) {
            problems.push_back("cannot take over " + from.string() + " (" + cause + ")");
            continue;
        }
        // A link then an unlink: a game of that name already there is never replaced.
        std::string cause;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path to = folder_ / NameFor(info.st_mtime, attempt);
            if (::link(from.c_str(), to.c_str()) == 0) {
                cause.clear();
                break;
            }
            cause = std::strerror(errno);
            // Only a taken name is retried; if all 100 names are taken, the cause is the message
            // for EEXIST.
            if (errno != EEXIST) break;
        }
        if (!cause.empty()) {
            problems.push_back("cannot take over " + from.string() + " (" + cause + ")");
            continue;
        }
        // The new name is synced before the old one is removed, so a crash in between leaves the
        // record under both names, never under neither.
        disk_.SyncFolder(folder_);
        ::unlink(from.c_str());
        disk_.SyncFolder(oldFolder);
    }
    return problems;
}

}  // namespace mistrada
