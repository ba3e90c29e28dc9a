/*
 * Writes each record to the file at once on the caller's thread and counts it, while a thread
 * started by the constructor compares that count with the count synced and calls SyncData when a
 * second has passed, when SyncSoon asks, or when the destructor stops it. Flush waits on synced_
 * until the two counts match. The first sync failure is kept and handed out once. All counters and
 * flags share one mutex: wake_ rouses the syncer, and synced_ rouses whoever waits for durability.
 */
#include "record/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mistrada {
namespace {

class RealDisk final : public DiskWrites {
public:
    std::string Write(int fd, std::string_view bytes) override { return WriteAll(fd, bytes); }
    std::string SyncData(int fd) override { return ::fdatasync(fd) == 0 ? "" : std::strerror(errno); }
    std::string SyncFolder(const std::filesystem::path& folder) override {
        // The folder is opened read-only as a directory so that fsync can be called on it and make
        // its entries durable.
        const FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!handle) return std::strerror(errno);
        return ::fsync(handle.Get()) == 0 ? "" : std::strerror(errno);
    }
};

}  // namespace

DiskWrites& RealDiskWrites() {
    static RealDisk disk;
    return disk;
}

DurableFile::DurableFile(FileHandle file, DiskWrites& disk)
    : file_(std::move(file)), disk_(disk), syncer_([this] { SyncLoop(); }) {}

DurableFile::~DurableFile() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joining waits for the loop, which syncs at once once stopping_ is set, so pending writes are
    // synced before the file closes.
    syncer_.join();
}

std::string DurableFile::Write(std::string_view bytes) {
    std::string cause = disk_.Write(file_.Get(), bytes);
    {
        std::lock_guard lock(mutex_);
        ++written_;
    }
    wake_.notify_all();
    return cause;
}

void DurableFile::SyncSoon() {
    {
        std::lock_guard lock(mutex_);
        urgent_ = true;
    }
    wake_.notify_all();
}

void DurableFile::Flush() {
    SyncSoon();
    std::unique_lock lock(mutex_);
    synced_.wait(lock, [this] { return durable_ == written_; });
}

std::string DurableFile::TakeSyncFailure() {
    std::lock_guard lock(mutex_);
    if (syncFailure_.empty() || syncFailureTold_) return {};
    syncFailureTold_ = true;
    return syncFailure_;
}

// Waits for a write; syncs it once a second has passed since the last
// sync, or at once when asked or when closing.
void DurableFile::SyncLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || durable_ != written_ || urgent_; });
        // Nothing pending: an urgent request is answered at once by waking Flush, and the loop
        // ends only here, with every write synced.
        if (durable_ == written_) {
            urgent_ = false;
            synced_.notify_all();
            if (stopping_) return;
            continue;
        }
        const Clock::time_point due = lastSync_ + kSyncEvery;
        if (!urgent_ && !stopping_ && Clock::now() < due) {
            wake_.wait_until(lock, due, [this] { return stopping_ || urgent_; });
            continue;
        }
        // The count is taken before unlocking, so writes that land during the sync stay pending
        // and get a later sync.
        const std::uint64_t upTo = written_;
        urgent_ = false;
        // The lock is released for the slow sync so that writers and SyncSoon are not held up by
        // the disk.
        lock.unlock();
        std::string cause = disk_.SyncData(file_.Get());
        lock.lock();
        lastSync_ = Clock::now();
        durable_ = upTo;
        if (!cause.empty() && syncFailure_.empty()) syncFailure_ = std::move(cause);
        synced_.notify_all();
    }
}

FileHandle CreateDurably(const std::filesystem::path& path, std::string& cause, DiskWrites& disk) {
    FileHandle file = OpenRegular(path, O_WRONLY | O_CREAT | O_EXCL | O_APPEND, 0644, cause);
    if (!file) return file;
    // A file system that cannot sync a folder still keeps the record.
    disk.SyncFolder(path.parent_path());
    return file;
}

}  // namespace mistrada
