#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/fluidsynth/AudioOutput.h"
#include "music/fluidsynth/FluidSynthBackend.h"

// The way out to the sound server, through a stand-in for the server: the
// music is rendered ahead into its queue, a cue change throws that queue
// away, a server that is not there passes the music on to the next way
// out, and one that goes away mid-piece is waited for.

namespace mistrada::test {
namespace {

using namespace std::chrono_literals;

// A sound server that plays what is queued in real time, as a real one
// does, and keeps everything it was given with how much was queued ahead
// of each frame when it came. Its queue holds what a real server's would.
class FakeServer : public std::enable_shared_from_this<FakeServer> {
public:
    explicit FakeServer(double rate)
        : rate_(rate), capacity_(static_cast<std::size_t>(rate * kQueueSeconds)), player_([this] { Play(); }) {}
    ~FakeServer() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        if (player_.get_id() == std::this_thread::get_id()) {
            player_.detach();
        } else {
            player_.join();
        }
    }

    // The game's connection to it.
    // It holds the server: the output thread it is left with may outlive
    // the test's own hold.
    std::unique_ptr<AudioOutput> Client() { return std::make_unique<Connection>(shared_from_this()); }

    // Everything the game has handed over, once there are `frames` of it.
    Stereo Written(std::size_t frames) {
        std::unique_lock lock(mutex_);
        const bool came = changed_.wait_for(lock, 10s, [&] { return written_.Frames() >= frames; });
        EXPECT_TRUE(came) << "the game handed over only " << written_.Frames() << " of " << frames << " frames";
        return written_;
    }
    std::size_t WrittenFrames() const {
        std::lock_guard lock(mutex_);
        return written_.Frames();
    }
    // How many frames were queued ahead of written frame `index` when it came.
    std::size_t AheadOf(std::size_t index) const {
        std::lock_guard lock(mutex_);
        return ahead_.at(index);
    }
    // Waits until the game has filled the queue.
    bool WaitFull() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return queued_ >= capacity_ * 9 / 10; });
    }
    std::size_t Queued() const {
        std::lock_guard lock(mutex_);
        return queued_;
    }

    // The server goes away: the connection breaks and none can be made.
    void GoAway() {
        std::lock_guard lock(mutex_);
        up_ = false;
        ++epoch_;
        queued_ = 0;
        changed_.notify_all();
    }
    void ComeBack() {
        std::lock_guard lock(mutex_);
        up_ = true;
    }
    int Connections() const {
        std::lock_guard lock(mutex_);
        return connections_;
    }
    int Drops() const {
        std::lock_guard lock(mutex_);
        return drops_;
    }

private:
    class Connection final : public AudioOutput {
    public:
        explicit Connection(std::shared_ptr<FakeServer> server) : keep_(std::move(server)), server_(*keep_) {}
        std::string Open() override {
            std::lock_guard lock(server_.mutex_);
            if (!server_.up_) return "Connection refused";
            ++server_.connections_;
            epoch_ = server_.epoch_;
            return {};
        }
        std::string Write(const float* interleaved, int frames) override {
            std::unique_lock lock(server_.mutex_);
            for (int i = 0; i < frames; ++i) {
                // Waits while the queue is full, as a blocking write does.
                server_.changed_.wait(lock, [&] {
                    return epoch_ != server_.epoch_ || server_.queued_ < server_.capacity_;
                });
                if (epoch_ != server_.epoch_) return "Connection terminated";
                server_.ahead_.push_back(server_.queued_);
                server_.written_.left.push_back(interleaved[2 * i]);
                server_.written_.right.push_back(interleaved[2 * i + 1]);
                ++server_.queued_;
            }
            server_.changed_.notify_all();
            return {};
        }
        void Drop() override {
            std::lock_guard lock(server_.mutex_);
            if (epoch_ != server_.epoch_) return;
            server_.queued_ = 0;
            ++server_.drops_;
            server_.changed_.notify_all();
        }
        void Close() override {}

    private:
        std::shared_ptr<FakeServer> keep_;
        FakeServer& server_;
        int epoch_ = -1;
    };

    // Plays the queue at the sample rate.
    void Play() {
        std::unique_lock lock(mutex_);
        auto last = std::chrono::steady_clock::now();
        double owed = 0.0;
        while (!changed_.wait_for(lock, 2ms, [this] { return ending_; })) {
            const auto now = std::chrono::steady_clock::now();
            owed += std::chrono::duration<double>(now - last).count() * rate_;
            last = now;
            const auto played = std::min(queued_, static_cast<std::size_t>(owed));
            owed -= static_cast<double>(played);
            if (queued_ == 0) owed = 0.0;  // an empty queue does not save up
            queued_ -= played;
            if (played > 0) changed_.notify_all();
        }
    }

    const double rate_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Stereo written_;
    std::vector<std::size_t> ahead_;
    std::size_t queued_ = 0;
    bool up_ = true;
    bool ending_ = false;
    int epoch_ = 0;  // a new one each time the server goes away
    int connections_ = 0;
    int drops_ = 0;
    std::thread player_;  // last: it starts once the rest is ready
};

constexpr double kRate = 44100.0;

SoundOptions StreamingOptions() {
    SoundOptions options;
    options.workDir = kFixtureDir;
    options.exeDir = kNowhere;
    options.sampleRate = kRate;
    return options;
}

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// The first frame from which `heard` is exactly the piece as rendered from
// its start, searched up to `within` frames in; or none.
std::optional<std::size_t> StartOf(const Stereo& piece, const Stereo& heard, std::size_t within) {
    const std::size_t n = Frames(0.05);
    for (std::size_t at = 0; at <= within && at + n <= heard.Frames(); ++at) {
        if (MaxDiff(heard, at, piece, 0, n) < kSame) return at;
    }
    return std::nullopt;
}

// The short piece as the synthesizer renders it from its first sample.
Stereo ShortPieceFromItsStart(double seconds) {
    std::ostringstream err;
    auto offline = MakeOffline(err);
    EXPECT_NE(offline, nullptr) << err.str();
    offline->Open(Cue::BattleMusic, kShort);
    offline->Play(Cue::BattleMusic);
    return Render(*offline, seconds);
}

TEST(OutputTest, ACueChangeThrowsAwayWhatIsQueuedSoTheNewCueIsHeardWithin50ms) {
    auto held = std::make_shared<FakeServer>(kRate);
    FakeServer& server = *held;
    std::ostringstream err;
    auto backend = FluidSynthBackend::Create(StreamingOptions(), err, {{"fake", [held] { return held->Client(); }}});
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(Cue::TownMusic, kHeld);
    backend->Open(Cue::BattleMusic, kShort);
    backend->Play(Cue::TownMusic);
    ASSERT_TRUE(server.WaitFull()) << "the music is not rendered ahead";

    // The player clicks into a battle: town music off, battle music on.
    const std::size_t click = server.WrittenFrames();
    backend->Stop(Cue::TownMusic);
    backend->Rewind(Cue::TownMusic);
    backend->Play(Cue::BattleMusic);
    const Stereo written = server.Written(click + Frames(0.5));
    Stereo after;
    after.left.assign(written.left.begin() + static_cast<long>(click), written.left.end());
    after.right.assign(written.right.begin() + static_cast<long>(click), written.right.end());

    const auto start = StartOf(ShortPieceFromItsStart(0.1), after, Frames(0.3));
    ASSERT_TRUE(start.has_value()) << "the battle music never starts from its first sample";
    // Whatever was queued ahead of its first sample is heard before it.
    EXPECT_LE(server.AheadOf(click + *start), Frames(0.05)) << "the battle music waits behind what was queued";
    EXPECT_GE(server.Drops(), 1);
    EXPECT_EQ(err.str(), "");
}

TEST(OutputTest, AfterAStopNoMoreThan50msOfTheCueIsStillToBeHeard) {
    auto held = std::make_shared<FakeServer>(kRate);
    FakeServer& server = *held;
    std::ostringstream err;
    auto backend = FluidSynthBackend::Create(StreamingOptions(), err, {{"fake", [held] { return held->Client(); }}});
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(Cue::EventMusic, kHeld);
    backend->Play(Cue::EventMusic);
    ASSERT_TRUE(server.WaitFull());
    backend->Stop(Cue::EventMusic);
    std::this_thread::sleep_for(100ms);
    EXPECT_LE(server.Queued(), Frames(0.05));
}

struct ChainCase {
    const char* label;
    std::vector<const char*> refusals;  // per way out: why it does not connect, or "" when it does
    const char* used;                   // the way that plays, or "" for silence
    const char* said;                   // the one line, or ""
};

class FallbackTest : public ::testing::TestWithParam<ChainCase> {};

// A way out that connects or refuses as told, and says when it is used.
class ScriptedOutput final : public AudioOutput {
public:
    ScriptedOutput(std::string refusal, std::atomic<bool>& used) : refusal_(std::move(refusal)), used_(used) {}
    std::string Open() override { return refusal_; }
    std::string Write(const float*, int) override {
        used_ = true;
        std::this_thread::sleep_for(5ms);
        return {};
    }
    void Drop() override {}
    void Close() override {}

private:
    std::string refusal_;
    std::atomic<bool>& used_;
};

TEST_P(FallbackTest, TheFirstWayOutThatConnectsPlaysElseOneLineAndSilence) {
    const ChainCase& c = GetParam();
    const std::vector<std::string> names{"pulseaudio", "alsa"};
    // Written by the output thread, read once the back-end is gone.
    std::array<std::atomic<bool>, 2> used{};
    std::vector<OutputChoice> chain;
    for (std::size_t i = 0; i < c.refusals.size(); ++i) {
        chain.push_back({names[i], [&used, i, refusal = std::string(c.refusals[i])] {
                             return std::make_unique<ScriptedOutput>(refusal, used[i]);
                         }});
    }
    std::ostringstream err;
    {
        auto backend = MakeSoundBackend(StreamingOptions(), err, chain);
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(dynamic_cast<SilentBackend*>(backend.get()) != nullptr, std::string(c.used).empty());
        backend->Open(Cue::TitleMusic, kShort);
        backend->Play(Cue::TitleMusic);
        std::this_thread::sleep_for(200ms);
    }
    std::this_thread::sleep_for(20ms);  // the output thread's last write
    for (std::size_t i = 0; i < c.refusals.size(); ++i) {
        EXPECT_EQ(used[i], names[i] == c.used) << names[i];
    }
    EXPECT_EQ(err.str(), c.said);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, FallbackTest,
    ::testing::Values(
        ChainCase{"ServerAnswers", {"", ""}, "pulseaudio", ""},
        ChainCase{"NoServerThenAlsa", {"Connection refused", ""}, "alsa", ""},
        ChainCase{"NeitherSilently",
                  {"Connection refused", "No such file or directory"},
                  "",
                  "mistrada3: no audio device, playing silently (pulseaudio: Connection refused; alsa: No such "
                  "file or directory)\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OutputTest, AServerThatGoesAwayIsToldOnceAndTheMusicGoesOnWhenItIsBack) {
    auto held = std::make_shared<FakeServer>(kRate);
    FakeServer& server = *held;
    std::ostringstream err;
    auto backend =
        FluidSynthBackend::Create(StreamingOptions(), err, {{"pulseaudio", [held] { return held->Client(); }}});
    ASSERT_NE(backend, nullptr) << err.str();
    backend->Open(Cue::FieldMusic, kHeld);
    backend->Play(Cue::FieldMusic);
    ASSERT_TRUE(server.WaitFull());

    server.GoAway();
    const std::size_t lost = server.WrittenFrames();
    // Long enough for several tries to reconnect; the game goes on, and
    // no call waits for the lost server.
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 12; ++i) {
        std::this_thread::sleep_for(100ms);
        backend->HasFinished(Cue::FieldMusic);
    }
    backend->Stop(Cue::FieldMusic);
    backend->Play(Cue::FieldMusic);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1500ms) << "a call waited for the lost server";
    EXPECT_EQ(server.WrittenFrames(), lost) << "music went to a server that is not there";
    EXPECT_EQ(err.str(),
              "mistrada3: lost the sound output (pulseaudio: Connection terminated); the music goes on when it is "
              "back\n");

    server.ComeBack();
    const Stereo written = server.Written(lost + Frames(1.0));
    EXPECT_GT(Rms(written, lost + Frames(0.5), lost + Frames(1.0)), kSilent) << "the music did not come back";
    EXPECT_GE(server.Connections(), 2);
    EXPECT_EQ(CountLines(err.str()), 1u) << err.str();
}

}  // namespace
}  // namespace mistrada::test
