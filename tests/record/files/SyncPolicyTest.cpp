// When a record reaches the disk for good: at most once a second, at once
// when asked, and the folder whenever a file is made or moved into it.
#include <fcntl.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "record/DurableFile.h"
#include "record/GamesFolder.h"
#include "support/TempFolder.h"

namespace mistrada::record_files_testing {
namespace {

using namespace test_support;

using namespace std::chrono_literals;

// Writes for real, and notes each sync.
class WatchedDisk final : public DiskWrites {
public:
    // Write goes to the real disk so ReadAll can see the bytes later, while SyncData and
    // SyncFolder only record the call and give back an empty cause, so the tests count syncs
    // without paying for them.
    std::string Write(int fd, std::string_view bytes) override { return RealDiskWrites().Write(fd, bytes); }
    std::string SyncData(int) override {
        // The lock is needed because syncs arrive from another thread: the tests wait for them
        // with WaitForSyncs without calling anything that syncs.
        std::lock_guard lock(mutex_);
        ++dataSyncs_;
        return {};
    }
    std::string SyncFolder(const std::filesystem::path& folder) override {
        std::lock_guard lock(mutex_);
        folders_.push_back(folder);
        return {};
    }
    int DataSyncs() {
        std::lock_guard lock(mutex_);
        return dataSyncs_;
    }
    // Returns a copy, so a caller can slice or compare it while more folder syncs are being
    // recorded.
    std::vector<fs::path> Folders() {
        std::lock_guard lock(mutex_);
        return folders_;
    }
    // Waits up to `limit` for `count` syncs.
    bool WaitForSyncs(int count, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // Polls every 5 ms rather than waiting on a signal: WaitForSyncs(2, 2000ms) returns true
        // as soon as the second data sync is counted, and false once the deadline has passed.
        while (DataSyncs() < count) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

private:
    std::mutex mutex_;
    int dataSyncs_ = 0;
    std::vector<fs::path> folders_;
};

// Creating the file syncs its folder once; a failed creation reports the cause but still returns
// the handle, which then tests false.
FileHandle NewFile(const TempFolder& folder, WatchedDisk& disk) {
    std::string cause;
    FileHandle file = CreateDurably(folder / "game.replay", cause, disk);
    EXPECT_TRUE(file) << cause;
    return file;
}

TEST(SyncPolicyTest, AnEventFollowedByASecondOfQuietIsSynced) {
    TempFolder folder;
    WatchedDisk disk;
    DurableFile file(NewFile(folder, disk), disk);
    file.Write("click Label3\n");
    ASSERT_TRUE(disk.WaitForSyncs(1, 2000ms));  // the first write: nothing synced before it
    file.Write("click Panel1\n");
    // 300 ms is well inside the second opened by the first sync, so a second sync by now would
    // break the once-a-second rule.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(disk.DataSyncs(), 1) << "synced again within the second";
    // The deferred sync comes once that second is over, well inside the 2000 ms limit.
    EXPECT_TRUE(disk.WaitForSyncs(2, 2000ms));
    EXPECT_EQ(ReadAll(folder / "game.replay"), "click Label3\nclick Panel1\n");
}

TEST(SyncPolicyTest, ManyEventsAreSyncedAtMostOnceASecond) {
    TempFolder folder;
    WatchedDisk disk;
    DurableFile file(NewFile(folder, disk), disk);
    const auto start = std::chrono::steady_clock::now();
    // About 220 writes in 2.2 s, one every 10 ms; synced one by one, they would give about 220
    // syncs.
    while (std::chrono::steady_clock::now() - start < 2200ms) {
        file.Write("tick Timer1 # +150 ms\n");
        std::this_thread::sleep_for(10ms);
    }
    const int syncs = disk.DataSyncs();
    EXPECT_GE(syncs, 2);
    EXPECT_LE(syncs, 4);  // at 0, 1 and 2 seconds, one more for a slow start
}

TEST(SyncPolicyTest, APlaceOrBattleEndedIsSyncedAtOnce) {
    TempFolder folder;
    WatchedDisk disk;
    DurableFile file(NewFile(folder, disk), disk);
    file.Write("click Label3\n");
    ASSERT_TRUE(disk.WaitForSyncs(1, 2000ms));
    file.Write("click Button3\n");
    // SyncSoon skips the rest of the quiet second: the 300 ms limit is far shorter than the second
    // still running since the first sync.
    file.SyncSoon();
    EXPECT_TRUE(disk.WaitForSyncs(2, 300ms));
}

TEST(SyncPolicyTest, WhatIsLeftIsSyncedAsTheRecordCloses) {
    TempFolder folder;
    WatchedDisk disk;
    {
        DurableFile file(NewFile(folder, disk), disk);
        file.Write("click Label3\n");
        ASSERT_TRUE(disk.WaitForSyncs(1, 2000ms));
        file.Write("click Panel1\n");
    }
    // Leaving the block destroyed the file, which synced the pending write before returning, so
    // the count is exactly 2 at once, with no waiting.
    EXPECT_EQ(disk.DataSyncs(), 2);
}

TEST(SyncPolicyTest, MakingOrMovingAFileSyncsItsFolder) {
    TempFolder folder;
    WatchedDisk disk;
    NewFile(folder, disk);
    EXPECT_EQ(disk.Folders(), std::vector<fs::path>{folder.Path()});

    const GamesFolder games(folder / "games", disk);
    fs::path made;
    std::string cause;
    // StartNew makes a file inside games, so the last folder synced must be games itself.
    ASSERT_TRUE(games.StartNew(1'800'000'000, made, cause)) << cause;
    EXPECT_EQ(disk.Folders().back(), folder / "games");

    WriteAll(folder / "current.replay", "click Label3\n");
    const auto before = disk.Folders().size();
    // Taking over changes two folders, and both are synced: games first, then the folder that
    // current.replay left.
    EXPECT_TRUE(games.TakeOver(folder.Path()).empty());
    const std::vector<fs::path> all = disk.Folders();
    // Only the syncs recorded from TakeOver on are compared, leaving out those made by NewFile and
    // StartNew.
    const std::vector<fs::path> after(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(after, (std::vector<fs::path>{folder / "games", folder.Path()}));
}

}  // namespace
}  // namespace mistrada::record_files_testing
