// A key held or mashed across a new screen does not act on it; keys pressed
// at a player's pace act as they always did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/MashGuard.h"

namespace mistrada {
namespace {

constexpr int kSpace = 1;
constexpr int kEnter = 2;

// One thing that happens, at a time in milliseconds: a key goes down ('d'),
// repeats ('r'), comes up ('u'), or a new screen appears ('S'). For keys,
// whether it acts.
struct Step {
    char what;
    int key;
    std::int64_t at;
    bool acts = false;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

Step Down(int key, std::int64_t at, bool acts) { return {'d', key, at, acts}; }
Step Repeat(int key, std::int64_t at) { return {'r', key, at, false}; }
Step Up(int key, std::int64_t at, bool acts) { return {'u', key, at, acts}; }
Step Screen(std::int64_t at) { return {'S', 0, at}; }

const Case kCases[] = {
    {"HeldSpaceAcrossTheGameOverScreen",
     // The last message's Space shows the game over; held, its repeats
     // follow (as the desktop marks them); let go, and pressed again later.
     {Down(kSpace, 0, true), Screen(1), Repeat(kSpace, 500), Repeat(kSpace, 533), Repeat(kSpace, 566),
      Up(kSpace, 600, false), Down(kSpace, 1500, true)}},
    {"HeldSpaceWhoseRepeatsComeAsReleasesAndPresses",
     // Some desktops send a held key's repeats as release and press pairs.
     {Down(kSpace, 0, true), Screen(1), Up(kSpace, 500, false), Down(kSpace, 500, false), Up(kSpace, 533, false),
      Down(kSpace, 533, false), Up(kSpace, 700, false), Down(kSpace, 1200, true)}},
    {"OneSpaceTooManyWhileMashing",
     {Down(kSpace, 0, true), Up(kSpace, 60, true), Screen(61), Down(kSpace, 130, false), Up(kSpace, 190, false),
      Down(kSpace, 260, false), Up(kSpace, 320, false), Down(kSpace, 800, true)}},
    {"RepeatedEnterAfterAVictory",
     {Down(kEnter, 0, true), Screen(2), Repeat(kEnter, 500), Repeat(kEnter, 533), Up(kEnter, 540, false)}},
    {"MashingThroughMessagesActsOnEach",
     {Down(kSpace, 0, true), Up(kSpace, 60, true), Down(kSpace, 125, true), Up(kSpace, 185, true),
      Down(kSpace, 250, true), Up(kSpace, 310, true)}},
    {"AHeldKeyPressesOnceOnItsOwnScreen",
     {Down(kEnter, 0, true), Repeat(kEnter, 500), Repeat(kEnter, 533), Up(kEnter, 560, true)}},
    {"AnotherKeyActsAtOnce", {Down(kSpace, 0, true), Screen(1), Down(kEnter, 100, true), Down(kSpace, 120, false)}},
    {"APauseEndsTheMash",
     {Down(kSpace, 0, true), Up(kSpace, 50, true), Screen(51), Down(kSpace, 100, false), Up(kSpace, 150, false),
      Down(kSpace, 400, true)}},
    {"AScreenBetweenPressAndReleaseKeepsTheReleaseFromActing",
     {Down(kSpace, 0, true), Screen(100), Up(kSpace, 200, false)}},
    {"AKeyNeverPressedBeforeActs", {Screen(0), Screen(1), Down(kEnter, 2, true)}},
};

class MashGuardTest : public ::testing::TestWithParam<Case> {};

// Named in test listings by its name, never by its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

TEST_P(MashGuardTest, ActsOnlyWhereThePlayerCouldHaveMeantIt) {
    MashGuard guard;
    int i = 0;
    for (const Step& step : GetParam().steps) {
        ++i;
        switch (step.what) {
            case 'S':
                guard.ScreenBegan();
                break;
            case 'd':
                EXPECT_EQ(guard.Pressed(step.key, step.at), step.acts) << "step " << i << ", down at " << step.at;
                break;
            case 'r':
                EXPECT_FALSE(guard.Pressed(step.key, step.at, true)) << "step " << i << ", repeat at " << step.at;
                break;
            case 'u':
                EXPECT_EQ(guard.Released(step.key, step.at), step.acts) << "step " << i << ", up at " << step.at;
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MashGuardTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace mistrada
