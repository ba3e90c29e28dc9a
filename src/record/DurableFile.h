#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "record/SafeFile.h"

namespace mistrada {

// The calls that put a record on the disk; tests put their own in to see
// what is synced when.
class DiskWrites {
public:
    virtual ~DiskWrites() = default;
    // Each returns empty, or the cause of the failure.
    virtual std::string Write(int fd, std::string_view bytes) = 0;
    virtual std::string SyncData(int fd) = 0;
    virtual std::string SyncFolder(const std::filesystem::path& folder) = 0;
};

// The real ones: write(2), fdatasync(2), fsync(2) on the folder.
DiskWrites& RealDiskWrites();

// A record being written: each event goes to the file at once (a killed
// game loses nothing), and a thread of its own makes it durable — at most
// once a second, and at once when asked (a place or a battle ended) — so
// a machine that loses its power loses at most the last second of play.
class DurableFile {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSyncEvery{1000};

    // Takes the open file; `disk` must outlive the object.
    DurableFile(FileHandle file, DiskWrites& disk = RealDiskWrites());
    // Syncs what is left before it closes.
    ~DurableFile();
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // Empty, or the cause of a failed write.
    std::string Write(std::string_view bytes);
    // Synced as soon as the thread can, not waiting for the second to pass.
    void SyncSoon();
    // For tests and the end of a game: returns once everything written is synced.
    void Flush();
    int Descriptor() const { return file_.Get(); }
    // The first failed sync's cause, once; empty when none.
    std::string TakeSyncFailure();

private:
    void SyncLoop();

    FileHandle file_;
    DiskWrites& disk_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable synced_;
    std::uint64_t written_ = 0;  // writes so far
    std::uint64_t durable_ = 0;  // writes synced
    bool urgent_ = false;
    bool stopping_ = false;
    std::string syncFailure_;
    bool syncFailureTold_ = false;
    Clock::time_point lastSync_{};
    std::thread syncer_;  // last: starts once everything above is ready
};

// A new regular file, made only if nothing of that name is there, with
// the folder synced so the file itself survives a power cut; empty handle
// and the cause otherwise.
FileHandle CreateDurably(const std::filesystem::path& path, std::string& cause, DiskWrites& disk = RealDiskWrites());

}  // namespace mistrada
