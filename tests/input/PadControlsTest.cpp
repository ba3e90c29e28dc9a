// What a pad's buttons and left stick mean to the game, free of SDL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/PadControls.h"

namespace mistrada {
namespace {

using Edge = PadInput::Edge;
using A = PadAction;

// Joins inputs as "Action edge" text separated by ", ", so that a whole sequence compares as one
// readable string, and an empty list gives "". The names are indexed by the enums' values, so they
// match only if PadAction and Edge count from 0 in this order.
std::string Show(const std::vector<PadInput>& inputs) {
    static const char* const kActions[] = {"Previous", "Next", "Press", "GoOn", "Menu", "ZoomIn", "ZoomOut"};
    static const char* const kEdges[] = {"down", "up", "repeat"};
    std::string text;
    for (const PadInput& input : inputs) {
        if (!text.empty()) text += ", ";
        text += std::string(kActions[static_cast<int>(input.action)]) + " " + kEdges[static_cast<int>(input.edge)];
    }
    return text;
}

struct ButtonCase {
    std::string name;
    PadButton button;
    PadAction action;
};

// The arrows fold onto two actions: Up and Left to Previous, Down and Right to Next.
const ButtonCase kButtonCases[] = {
    {"SouthPresses", PadButton::South, A::Press},
    {"EastGoesOn", PadButton::East, A::GoOn},
    {"StartOpensTheMenu", PadButton::Start, A::Menu},
    {"RightShoulderZoomsIn", PadButton::RightShoulder, A::ZoomIn},
    {"LeftShoulderZoomsOut", PadButton::LeftShoulder, A::ZoomOut},
    {"UpWalksBack", PadButton::Up, A::Previous},
    {"LeftWalksBack", PadButton::Left, A::Previous},
    {"DownWalksOn", PadButton::Down, A::Next},
    {"RightWalksOn", PadButton::Right, A::Next},
};

class PadButtonTest : public ::testing::TestWithParam<ButtonCase> {};

// Named in test listings by its name, never by its bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// Press at 0 gives one Down, being told "pressed" again at 10 gives nothing, and release at 20
// gives one Up. Button reports changes of state, not states.
TEST_P(PadButtonTest, GoesDownAndUpAsItsAction) {
    PadControls pad;
    const PadAction action = GetParam().action;
    EXPECT_EQ(pad.Button(GetParam().button, true, 0), (std::vector<PadInput>{{action, Edge::Down}}));
    EXPECT_EQ(pad.Button(GetParam().button, true, 10), std::vector<PadInput>{}) << "the same state told twice";
    EXPECT_EQ(pad.Button(GetParam().button, false, 20), (std::vector<PadInput>{{action, Edge::Up}}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PadButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

// Pressed at 1000: nothing 1 ms before kRepeatDelayMs has passed, one repeat exactly at it,
// nothing a 16 ms frame later, the next after kRepeatEveryMs more. After the release at 1700, even
// a Tick long after gives nothing.
TEST(PadControlsTest, AHeldDirectionWalksOnAfterADelayAtAPace) {
    PadControls pad;
    pad.Button(PadButton::Down, true, 1000);
    EXPECT_EQ(Show(pad.Tick(1000 + PadControls::kRepeatDelayMs - 1)), "");
    EXPECT_EQ(Show(pad.Tick(1000 + PadControls::kRepeatDelayMs)), "Next repeat");
    EXPECT_EQ(Show(pad.Tick(1000 + PadControls::kRepeatDelayMs + 16)), "");
    EXPECT_EQ(Show(pad.Tick(1000 + PadControls::kRepeatDelayMs + PadControls::kRepeatEveryMs)), "Next repeat");
    EXPECT_EQ(Show(pad.Button(PadButton::Down, false, 1700)), "Next up");
    EXPECT_EQ(Show(pad.Tick(5000)), "");
}

// A Tick two seconds after the press gives a single repeat however many periods it spans. The next
// repeat comes kRepeatEveryMs after that late Tick, so the pace restarts from it.
TEST(PadControlsTest, AWindowLateForASecondWalksOneStepNotSix) {
    PadControls pad;
    pad.Button(PadButton::Up, true, 0);
    EXPECT_EQ(Show(pad.Tick(2000)), "Previous repeat");
    EXPECT_EQ(Show(pad.Tick(2016)), "");
    EXPECT_EQ(Show(pad.Tick(2000 + PadControls::kRepeatEveryMs)), "Previous repeat");
}

// Only one arrow acts at a time. Pressing Left over a held Down lets Next go before Previous goes
// down, and releasing Left brings back the Down still held as a fresh Next down.
TEST(PadControlsTest, TheLastArrowDownWalksUntilItIsLetGo) {
    PadControls pad;
    EXPECT_EQ(Show(pad.Button(PadButton::Down, true, 0)), "Next down");
    EXPECT_EQ(Show(pad.Button(PadButton::Left, true, 50)), "Next up, Previous down");
    EXPECT_EQ(Show(pad.Button(PadButton::Left, false, 90)), "Previous up, Next down");
    EXPECT_EQ(Show(pad.Button(PadButton::Down, false, 120)), "Next up");
}

struct StickCase {
    std::string name;
    std::vector<std::pair<PadAxis, int>> moves;
    // The moves are fed one per 16 ms, and what they give is joined into this string.
    std::string seen;  // everything the moves gave, in order
};

// Values under kPushed leave the stick at rest. Once pushed, 12000 and 16000 keep it pushed and
// only 4000 lets go. From X at -20000, Y at 30000 is stronger and takes over; swinging from 30000
// to -30000 in one move still gives the Up before the Down.
const StickCase kStickCases[] = {
    {"DownWalksOn", {{PadAxis::LeftY, 30000}}, "Next down"},
    {"UpWalksBack", {{PadAxis::LeftY, -30000}}, "Previous down"},
    {"RightWalksOn", {{PadAxis::LeftX, 20000}}, "Next down"},
    {"LeftWalksBack", {{PadAxis::LeftX, -32768}}, "Previous down"},
    {"ARestingStickDoesNothing", {{PadAxis::LeftX, 3000}, {PadAxis::LeftY, -6000}}, ""},
    {"HalfwayIsNotYetPushed", {{PadAxis::LeftY, PadControls::kPushed - 1}}, ""},
    {"PushedStaysPushedUntilNearlyBack",
     {{PadAxis::LeftY, 20000}, {PadAxis::LeftY, 12000}, {PadAxis::LeftY, 16000}, {PadAxis::LeftY, 4000}},
     "Next down, Next up"},
    {"TheStrongerAxisDecides", {{PadAxis::LeftX, -20000}, {PadAxis::LeftY, 30000}}, "Previous down, Previous up, Next down"},
    {"ThroughTheMiddleToTheOtherSide", {{PadAxis::LeftX, 30000}, {PadAxis::LeftX, -30000}}, "Next down, Next up, Previous down"},
};

class PadStickTest : public ::testing::TestWithParam<StickCase> {};

void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

TEST_P(PadStickTest, WalksTheChoices) {
    PadControls pad;
    std::vector<PadInput> seen;
    std::int64_t now = 0;
    for (const auto& [axis, value] : GetParam().moves) {
        // The time advances before each call, so the first move is at 16.
        const auto inputs = pad.Axis(axis, value, now += 16);
        seen.insert(seen.end(), inputs.begin(), inputs.end());
    }
    EXPECT_EQ(Show(seen), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Stick, PadStickTest, ::testing::ValuesIn(kStickCases),
                         [](const ::testing::TestParamInfo<StickCase>& info) { return info.param.name; });

// Release lets go of everything held, buttons and stick alike, in the order expected here.
// Afterwards a Tick gives no repeats and a second Release has nothing left to let go.
TEST(PadControlsTest, AnUnpluggedPadLetsGoOfEverything) {
    PadControls pad;
    pad.Button(PadButton::South, true, 0);
    pad.Button(PadButton::Right, true, 0);
    pad.Axis(PadAxis::LeftY, -30000, 0);
    EXPECT_EQ(Show(pad.Release()), "Next up, Previous up, Press up");
    EXPECT_EQ(Show(pad.Tick(10000)), "");
    EXPECT_EQ(Show(pad.Release()), "");
}

}  // namespace
}  // namespace mistrada
