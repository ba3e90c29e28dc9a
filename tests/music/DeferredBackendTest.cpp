#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "music/DeferredBackend.h"

// The sound starts on a thread of its own: the window never waits for it,
// and nothing it asked for in the meantime is lost or reordered.

namespace mistrada::test {
namespace {

using namespace std::chrono_literals;

// What a back-end was asked to do, in order, from whichever thread.
struct Log {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::promise<void> destroyed;

    void Add(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

class RecordingBackend final : public SoundBackend {
public:
    explicit RecordingBackend(Log& log) : log_(log) {}
    ~RecordingBackend() override { log_.destroyed.set_value(); }

    void Open(Cue cue, const std::string& file) override {
        log_.Add("open " + std::string(InfoOf(cue).name) + " " + file);
        if (onOpen) onOpen();
    }
    void Play(Cue cue) override { log_.Add("play " + std::string(InfoOf(cue).name)); }
    void Stop(Cue cue) override { log_.Add("stop " + std::string(InfoOf(cue).name)); }
    void Rewind(Cue cue) override { log_.Add("rewind " + std::string(InfoOf(cue).name)); }
    bool HasFinished(Cue cue) override { return cue == Cue::TitleMusic; }
    void SetEndListener(std::function<void()> listener) override { this->listener = std::move(listener); }
    void SetFirstSoundListener(std::function<void()> listener) override { firstSound = std::move(listener); }

    std::function<void()> onOpen;
    std::function<void()> listener;
    std::function<void()> firstSound;

private:
    Log& log_;
};

// A maker that waits until the test lets it finish, as loading a soundfont
// and opening a device take their time.
struct HeldMaker {
    Log log;
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    RecordingBackend* made = nullptr;

    DeferredBackend::Maker Maker() {
        return [this] {
            released.wait();
            auto backend = std::make_unique<RecordingBackend>(log);
            made = backend.get();
            return backend;
        };
    }
};

TEST(DeferredBackendTest, CallsMadeBeforeItIsReadyReachTheBackEndInOrder) {
    HeldMaker maker;
    DeferredBackend sound(maker.Maker());
    sound.Open(Cue::TitleMusic, "m1.mid");
    sound.Open(Cue::TownMusic, "m4.mid");
    sound.Play(Cue::TitleMusic);
    sound.Stop(Cue::TitleMusic);
    sound.Rewind(Cue::TitleMusic);
    sound.Play(Cue::TownMusic);
    EXPECT_FALSE(sound.Ready());
    EXPECT_FALSE(sound.HasFinished(Cue::TitleMusic)) << "nothing has played yet";
    EXPECT_TRUE(maker.log.Calls().empty());

    maker.go.set_value();
    ASSERT_TRUE(sound.WaitUntilReady(5000));
    const std::vector<std::string> kept{"open TitleMusic m1.mid", "open TownMusic m4.mid", "play TitleMusic",
                                        "stop TitleMusic",        "rewind TitleMusic",     "play TownMusic"};
    EXPECT_EQ(maker.log.Calls(), kept);
    EXPECT_NE(maker.log.threads.front(), std::this_thread::get_id()) << "kept calls run on the maker's thread";

    // Once ready, a call goes straight through on the caller's thread.
    sound.Play(Cue::FieldMusic);
    EXPECT_EQ(maker.log.Calls().back(), "play FieldMusic");
    EXPECT_EQ(maker.log.threads.back(), std::this_thread::get_id());
    EXPECT_TRUE(sound.HasFinished(Cue::TitleMusic));
    EXPECT_FALSE(sound.HasFinished(Cue::FieldMusic));
}

TEST(DeferredBackendTest, CallsMadeWhileTheKeptOnesAreHandedOverWaitTheirTurn) {
    HeldMaker maker;
    std::promise<void> opening;
    std::promise<void> finishOpening;
    auto finish = finishOpening.get_future().share();
    DeferredBackend sound([&] {
        auto backend = maker.Maker()();
        static_cast<RecordingBackend&>(*backend).onOpen = [&opening, finish] {
            opening.set_value();
            finish.wait();
        };
        return backend;
    });
    sound.Open(Cue::TitleMusic, "m1.mid");
    maker.go.set_value();
    opening.get_future().wait();  // the kept open is being handed over now
    sound.Play(Cue::TitleMusic);
    EXPECT_FALSE(sound.Ready());
    finishOpening.set_value();

    ASSERT_TRUE(sound.WaitUntilReady(5000));
    EXPECT_EQ(maker.log.Calls(), (std::vector<std::string>{"open TitleMusic m1.mid", "play TitleMusic"}));
}

TEST(DeferredBackendTest, ClosingBeforeTheBackEndIsReadyDoesNotWaitForIt) {
    HeldMaker maker;
    auto destroyed = maker.log.destroyed.get_future();
    {
        auto sound = std::make_unique<DeferredBackend>(maker.Maker());
        sound->Open(Cue::TitleMusic, "m1.mid");
        sound->Play(Cue::TitleMusic);
        const auto before = std::chrono::steady_clock::now();
        sound.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    }
    maker.go.set_value();
    // Made after all, then let go of on the maker's own thread, unused.
    ASSERT_EQ(destroyed.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(maker.log.Calls().empty()) << "a closed game's calls must not be played";
}

// Both listeners: set before the back-end is made, handed over with it;
// set afterwards, passed straight on; cleared, cleared there too.
struct ListenerCase {
    const char* label;
    void (SoundBackend::*set)(std::function<void()>);
    std::function<void()> RecordingBackend::*held;
};

class ListenerTest : public ::testing::TestWithParam<ListenerCase> {};

TEST_P(ListenerTest, ReachesTheBackEndWheneverItIsSet) {
    const ListenerCase& c = GetParam();
    HeldMaker maker;
    DeferredBackend sound(maker.Maker());
    int told = 0;
    (sound.*c.set)([&told] { ++told; });
    maker.go.set_value();
    ASSERT_TRUE(sound.WaitUntilReady(5000));
    std::function<void()>& held = maker.made->*c.held;
    ASSERT_TRUE(held);
    held();
    EXPECT_EQ(told, 1);

    (sound.*c.set)([&told] { told += 10; });
    held();
    EXPECT_EQ(told, 11);
    (sound.*c.set)({});
    EXPECT_FALSE(held);
}

INSTANTIATE_TEST_SUITE_P(Listeners, ListenerTest,
                         ::testing::Values(ListenerCase{"End", &SoundBackend::SetEndListener,
                                                        &RecordingBackend::listener},
                                           ListenerCase{"FirstSound", &SoundBackend::SetFirstSoundListener,
                                                        &RecordingBackend::firstSound}),
                         [](const auto& info) { return std::string(info.param.label); });

// The window clears its listeners as it closes, then destroys what they
// refer to: a clearing made while the kept calls are being handed over must
// reach the back-end all the same.
TEST_P(ListenerTest, ClearedWhileTheKeptCallsAreHandedOverStaysCleared) {
    const ListenerCase& c = GetParam();
    HeldMaker maker;
    std::promise<void> opening;
    std::promise<void> finishOpening;
    auto finish = finishOpening.get_future().share();
    DeferredBackend sound([&] {
        auto backend = maker.Maker()();
        static_cast<RecordingBackend&>(*backend).onOpen = [&opening, finish] {
            opening.set_value();
            finish.wait();
        };
        return backend;
    });
    (sound.*c.set)([] {});
    sound.Open(Cue::TitleMusic, "m1.mid");
    maker.go.set_value();
    opening.get_future().wait();  // handed over already, with the listener
    (sound.*c.set)({});
    finishOpening.set_value();
    ASSERT_TRUE(sound.WaitUntilReady(5000));
    EXPECT_FALSE(maker.made->*c.held) << "the back-end still holds a listener the window cleared";
}

// The game holds its sound back until the title is on the screen.
TEST(DeferredBackendTest, AHeldBackEndIsMadeOnlyOnStartWithEverythingAskedBefore) {
    std::atomic<int> made = 0;
    Log log;
    DeferredBackend sound(
        [&] {
            ++made;
            return std::make_unique<RecordingBackend>(log);
        },
        DeferredBackend::Begin::OnStart);
    sound.Open(Cue::TitleMusic, "m1.mid");
    sound.Play(Cue::TitleMusic);
    int heard = 0;
    sound.SetFirstSoundListener([&heard] { ++heard; });
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(sound.Ready());

    sound.Start();
    sound.Start();  // a second start changes nothing
    ASSERT_TRUE(sound.WaitUntilReady(5000));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"open TitleMusic m1.mid", "play TitleMusic"}));
}

TEST(DeferredBackendTest, AHeldBackEndNeverStartedIsNeverMade) {
    std::atomic<int> made = 0;
    {
        DeferredBackend sound(
            [&] {
                ++made;
                return std::make_unique<SilentBackend>();
            },
            DeferredBackend::Begin::OnStart);
        sound.Play(Cue::TitleMusic);
    }
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace mistrada::test
