// The game controllers on the window's thread: SDL is polled only while a
// pad is plugged in, and a pad plugged in or out mid-game is seen.
#include "qt/Gamepad.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "input/PadSession.h"

namespace mistrada {
namespace {

using Edge = PadInput::Edge;

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto session = PadSession::Start(err);
        ASSERT_NE(session, nullptr) << err.str();
        gamepad.Adopt(std::move(session));
    }

    PadSession& Session() { return *gamepad.Session(); }

    std::ostringstream err;
    std::vector<PadInput> seen;
    Gamepad gamepad{[this](PadInput input) { seen.push_back(input); }};
};

TEST_F(GamepadTest, WithoutAPadSdlIsNeverAskedOnItsOwn) {
    const long polls = Session().Polls();
    EXPECT_EQ(polls, 1) << "once, as it started, for the pads plugged in before";
    EXPECT_FALSE(gamepad.Polling());
    QTest::qWait(20 * Gamepad::kPollMs);
    EXPECT_EQ(Session().Polls(), polls);
}

TEST_F(GamepadTest, APadPluggedInIsPolledUntilItIsPulledOutAndThenNoMore) {
    auto pad = Session().AttachVirtualPad();
    ASSERT_NE(pad, nullptr);
    gamepad.LookForPads();  // as a new node in /dev/input makes it do
    EXPECT_TRUE(gamepad.Polling());

    pad->Set(PadButton::South, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.empty(); }, 2000));
    EXPECT_EQ(seen, (std::vector<PadInput>{{PadAction::Press, Edge::Down}}));

    pad.reset();  // pulled out, A still held
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gamepad.Polling(); }, 2000));
    EXPECT_EQ(seen.back(), (PadInput{PadAction::Press, Edge::Up}));
    const long polls = Session().Polls();
    QTest::qWait(20 * Gamepad::kPollMs);
    EXPECT_EQ(Session().Polls(), polls) << "SDL asked with no pad in";

    // And in again.
    auto again = Session().AttachVirtualPad();
    gamepad.LookForPads();
    EXPECT_TRUE(gamepad.Polling());
}

// After a change in /dev/input the pad may be ready only a moment later
// (the desktop sets its permissions): SDL is asked a few more times, then
// no more.
TEST_F(GamepadTest, AChangeWithoutAPadIsLookedAtAFewTimesThenLeft) {
    const long before = Session().Polls();
    gamepad.LookForPads();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Session().Polls() == before + 2; }, 2000));
    std::unique_ptr<VirtualPad> late = Session().AttachVirtualPad();  // ready between two looks
    ASSERT_TRUE(QTest::qWaitFor([&] { return gamepad.Polling(); }, 3000));
    late.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gamepad.Polling(); }, 2000));

    const long settled = Session().Polls();
    gamepad.LookForPads();
    QTest::qWait(Gamepad::kLookAtMs[std::size(Gamepad::kLookAtMs) - 1] + 300);
    EXPECT_EQ(Session().Polls(), settled + static_cast<long>(std::size(Gamepad::kLookAtMs)));
    EXPECT_FALSE(gamepad.Polling());
}

TEST(GamepadStartTest, StartsOnAThreadOfItsOwnAndSaysWhenReady) {
    std::ostringstream err;
    Gamepad gamepad{[](PadInput) {}};
    bool ready = false;
    gamepad.Start(err, [&ready] { ready = true; }, Gamepad::SdlStart::AtOnce);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 5000));
    ASSERT_NE(gamepad.Session(), nullptr) << err.str();
    EXPECT_FALSE(gamepad.Polling());
}

// SDL waits until the kernel tells of a device with a pad's buttons.
TEST(GamepadStartTest, SdlIsLoadedOnlyOnceADeviceMayBeAPad) {
    namespace fs = std::filesystem;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const InputDeviceFolders folders{fs::path(root.path().toStdString()) / "dev-input",
                                     fs::path(root.path().toStdString()) / "sys-class-input"};
    const auto plug = [&folders](const std::string& name, const char* keys) {
        fs::create_directories(folders.classes / name / "device" / "capabilities");
        std::ofstream(folders.classes / name / "device" / "capabilities" / "key") << keys << '\n';
        std::ofstream(folders.nodes / name).put('\0');
    };
    fs::create_directories(folders.nodes);
    plug("event0", "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe");  // a keyboard

    std::ostringstream err;
    Gamepad gamepad{[](PadInput) {}, nullptr, folders};
    bool ready = false;
    gamepad.Start(err, [&ready] { ready = true; });
    EXPECT_FALSE(gamepad.SdlStarted());
    plug("event1", "1f0000 0 0 0 0");  // a mouse
    QTest::qWait(200);
    EXPECT_FALSE(gamepad.SdlStarted()) << "a mouse is no pad";

    plug("event2", "7cdb000000000000 0 0 0 0");  // a gamepad
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 5000)) << "the new node was not seen";
    EXPECT_TRUE(gamepad.SdlStarted());
    EXPECT_NE(gamepad.Session(), nullptr) << err.str();
}

}  // namespace
}  // namespace mistrada
