// SDL's game controllers in process: a virtual pad of SDL's own, which
// needs neither a display nor /dev/input, plugged in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "input/PadSession.h"

namespace mistrada {
namespace {

using Edge = PadInput::Edge;

// Each test starts its own session and stops at once if Start fails, showing what Start wrote to
// err.
class PadSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = PadSession::Start(err);
        ASSERT_NE(session, nullptr) << err.str();
    }

    // Each poll is one 16 ms frame after the last, and the first is at 16.
    std::vector<PadInput> Poll() { return session->Poll(now += 16); }

    std::ostringstream err;
    std::unique_ptr<PadSession> session;
    std::int64_t now = 0;
};

// Attached changes only at a Poll. Dropping the pad handle unplugs it, and the next poll lets go
// of the button still held, so no action stays down after its pad is gone; err must stay empty
// throughout.
TEST_F(PadSessionTest, APadPluggedInIsSeenAtTheNextPollAndPullingItOutLetsGo) {
    EXPECT_TRUE(Poll().empty());
    EXPECT_FALSE(session->Attached());

    auto pad = session->AttachVirtualPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(session->Attached()) << "nothing is learnt between polls";
    Poll();
    EXPECT_TRUE(session->Attached());

    pad->Set(PadButton::South, true);
    EXPECT_EQ(Poll(), (std::vector<PadInput>{{PadAction::Press, Edge::Down}}));
    pad.reset();  // pulled out with A still held
    EXPECT_EQ(Poll(), (std::vector<PadInput>{{PadAction::Press, Edge::Up}}));
    EXPECT_FALSE(session->Attached());
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// Each button, pressed and then released over two polls, must give exactly its action's Down and
// then its Up.
TEST_F(PadSessionTest, EveryButtonAndTheStickArriveAsTheGamesActions) {
    auto pad = session->AttachVirtualPad();
    ASSERT_NE(pad, nullptr);
    Poll();
    const std::pair<PadButton, PadAction> buttons[] = {
        {PadButton::South, PadAction::Press},          {PadButton::East, PadAction::GoOn},
        {PadButton::Start, PadAction::Menu},           {PadButton::RightShoulder, PadAction::ZoomIn},
        {PadButton::LeftShoulder, PadAction::ZoomOut}, {PadButton::Up, PadAction::Previous},
        {PadButton::Down, PadAction::Next},            {PadButton::Left, PadAction::Previous},
        {PadButton::Right, PadAction::Next},
    };
    for (const auto& [button, action] : buttons) {
        pad->Set(button, true);
        EXPECT_EQ(Poll(), (std::vector<PadInput>{{action, Edge::Down}})) << static_cast<int>(button);
        pad->Set(button, false);
        EXPECT_EQ(Poll(), (std::vector<PadInput>{{action, Edge::Up}})) << static_cast<int>(button);
    }
    pad->Set(PadAxis::LeftY, 32767);
    EXPECT_EQ(Poll(), (std::vector<PadInput>{{PadAction::Next, Edge::Down}}));
    // Y back to centre and X fully left before the same poll give Next up, then Previous down.
    pad->Set(PadAxis::LeftY, 0);
    pad->Set(PadAxis::LeftX, -32768);
    EXPECT_EQ(Poll(), (std::vector<PadInput>{{PadAction::Next, Edge::Up}, {PadAction::Previous, Edge::Down}}));
}

// Both pads pressing Down give two inputs, so their states are kept apart. Removing the first lets
// go of only its Next, and Attached stays true until the last pad is gone.
TEST_F(PadSessionTest, TwoPadsAreHeldApart) {
    auto first = session->AttachVirtualPad();
    auto second = session->AttachVirtualPad();
    ASSERT_NE(second, nullptr);
    Poll();
    first->Set(PadButton::Down, true);
    second->Set(PadButton::Down, true);
    EXPECT_EQ(Poll().size(), 2u);
    first.reset();
    EXPECT_EQ(Poll(), (std::vector<PadInput>{{PadAction::Next, Edge::Up}}));
    EXPECT_TRUE(session->Attached()) << "the second is still in";
    second.reset();
    Poll();
    EXPECT_FALSE(session->Attached());
}

// The game plays on without SDL: one line says so.
TEST(PadSessionStartTest, AMissingLibraryIsOneLine) {
    // A library that cannot be loaded gives null and exactly one line, which starts with the fixed
    // prefix and names the library.
    std::ostringstream err;
    EXPECT_EQ(PadSession::Start(err, "libSDL2-nonexistent.so.0"), nullptr);
    const std::string said = err.str();
    EXPECT_EQ(said.rfind("mistrada3: no gamepads: ", 0), 0u) << said;
    EXPECT_NE(said.find("libSDL2-nonexistent.so.0"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A library that loads but lacks SDL's functions also fails with one line, which says "has no
// SDL_".
TEST(PadSessionStartTest, ALibraryThatIsNotSdlIsOneLine) {
    std::ostringstream err;
    EXPECT_EQ(PadSession::Start(err, "libm.so.6"), nullptr);
    const std::string said = err.str();
    EXPECT_NE(said.find("has no SDL_"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace mistrada
