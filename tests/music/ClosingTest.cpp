#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/DeferredBackend.h"

// The window clears the end listener as it closes and then destroys what
// the listener refers to. A piece that ends in that same instant must not
// reach it: clearing waits for a call in flight, and none begins after.

namespace mistrada::test {
namespace {

using namespace std::chrono_literals;

// One note a 96th of a beat long: the piece ends within milliseconds.
const std::string kBlip = std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14) + std::string("MTrk\0\0\0\x0c", 8) +
                          std::string("\x00\x90\x3c\x40\x01\x80\x3c\x00\x00\xff\x2f\x00", 12);

// What the listener refers to: the window of one round.
struct Round {
    std::atomic<bool> entered{false};
    std::atomic<bool> closed{false};
};

void Spin(std::chrono::microseconds length) {
    const auto until = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST(ClosingTest, NoEndListenerCallOutlivesTheWindowThatClearedIt) {
    TempDir work;
    std::ofstream(work.Path() / "blip.mid", std::ios::binary) << kBlip;
    SoundOptions options = NullDeviceOptions();
    options.workDir = work.Path();
    std::ostringstream err;
    // The game's way: the back-end made on a thread of its own.
    DeferredBackend sound([&] { return MakeSoundBackend(options, err); });
    ASSERT_TRUE(sound.WaitUntilReady(10000));
    sound.Open(Cue::EventMusic, "blip.mid");
    ASSERT_EQ(err.str(), "");

    constexpr int kRounds = 2000;
    std::vector<std::unique_ptr<Round>> rounds;  // kept, so a late call is counted, not a crash
    std::atomic<int> late = 0;
    int endsSeen = 0;
    for (int i = 0; i < kRounds; ++i) {
        Round& round = *rounds.emplace_back(std::make_unique<Round>());
        sound.SetEndListener([&round, &late] {
            round.entered = true;
            if (round.closed) ++late;
            Spin(20us);  // as long as posting an event to a busy window can take
            if (round.closed) ++late;
        });
        sound.Rewind(Cue::EventMusic);
        sound.Play(Cue::EventMusic);
        // Close as the piece ends, just before, or at once.
        if (i % 3 == 0) {
            const auto until = std::chrono::steady_clock::now() + 2s;
            while (!round.entered && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        } else if (i % 3 == 1) {
            Spin(std::chrono::microseconds(i % 200));
        }
        sound.SetEndListener({});
        round.closed = true;
        endsSeen += round.entered ? 1 : 0;
    }
    EXPECT_EQ(late, 0) << "listener calls that ran after the window cleared them";
    EXPECT_GT(endsSeen, kRounds / 3) << "too few pieces ended for the test to mean anything";
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace mistrada::test
