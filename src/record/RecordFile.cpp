#include "record/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

namespace mistrada {

RecordFile::RecordFile(GamesFolder games, std::ostream& err, DiskWrites& disk, Now now)
    : games_(std::move(games)), err_(err), disk_(disk), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::time(nullptr); };
}

RecordFile::RecordFile(std::filesystem::path path, std::filesystem::path previous, std::ostream& err,
                       DiskWrites& disk)
    : previous_(std::move(previous)), err_(err), disk_(disk), path_(std::move(path)) {}

RecordFile::~RecordFile() = default;

bool RecordFile::Fail(const std::string& what) {
    durable_.reset();
    chosen_ = {};
    if (!failed_) {
        err_ << "mistrada3: cannot record the game" << (path_.empty() ? "" : " in " + path_.string()) << " (" << what
             << "); the game goes on unrecorded\n"
             << std::flush;
    }
    failed_ = true;
    return false;
}

bool RecordFile::Choose(const std::filesystem::path& game, std::string& cause) {
    chosen_ = HoldGame(game, cause);
    if (!chosen_) return false;
    path_ = game;
    return true;
}

// The one named file: the game in it moves aside as the previous one. Only
// a regular file is moved, and only onto nothing or a regular file.
bool RecordFile::KeepTheOneBefore() {
    struct stat info {};
    if (::lstat(path_.c_str(), &info) != 0) return errno == ENOENT || Fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Fail(NotRegular(info.st_mode));
    if (::lstat(previous_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return Fail("cannot keep the game before in " + previous_.string() + ": " + NotRegular(info.st_mode));
    }
    if (IsHeld(path_)) return Fail("another window is playing it");
    if (::rename(path_.c_str(), previous_.c_str()) != 0) {
        return Fail("cannot keep the game before: " + std::string(std::strerror(errno)));
    }
    disk_.SyncFolder(path_.parent_path());
    return true;
}

bool RecordFile::StartNew(std::string_view first) {
    if (failed_) return false;
    chosen_ = {};
    std::string cause;
    FileHandle file;
    if (games_) {
        file = games_->StartNew(now_(), path_, cause);
    } else {
        if (std::string folder = MakeFolder(path_.parent_path()); !folder.empty()) return Fail(folder);
        if (!KeepTheOneBefore()) return false;
        file = CreateDurably(path_, cause, disk_);
    }
    if (!file) return Fail(cause);
    // Held through a second descriptor for the named file; the folder's
    // own new files are held on this one.
    if (!games_) chosen_ = HoldGame(path_, cause);
    durable_ = std::make_unique<DurableFile>(std::move(file), disk_);
    Write(first);
    if (durable_) durable_->SyncSoon();
    return Open();
}

bool RecordFile::Append() {
    if (failed_) return false;
    std::string cause;
    if (!chosen_ && !Choose(path_, cause)) return Fail(cause);
    const int fd = chosen_.Get();
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Fail(std::strerror(errno));
    // Back from the end to the last line break: what follows it was cut short.
    off_t keep = info.st_size;
    char byte = '\n';
    while (keep > 0) {
        if (::pread(fd, &byte, 1, keep - 1) != 1) return Fail(std::strerror(errno));
        if (byte == '\n') break;
        --keep;
    }
    if (keep != info.st_size && ::ftruncate(fd, keep) != 0) return Fail(std::strerror(errno));
    // The lock stays with the descriptor the durable file now owns.
    durable_ = std::make_unique<DurableFile>(std::move(chosen_), disk_);
    return true;
}

void RecordFile::Write(std::string_view lines) {
    if (!durable_) return;
    if (std::string cause = durable_->Write(lines); !cause.empty()) Fail(cause);
}

void RecordFile::Milestone() {
    if (durable_) durable_->SyncSoon();
}

void RecordFile::Flush() {
    if (durable_) durable_->Flush();
}

}  // namespace mistrada
