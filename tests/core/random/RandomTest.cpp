/*
 * Pins the Random generator to a ManualClock so that each draw can be checked against values
 * worked out by hand. Reseed copies the clock's milliseconds since midnight into the seed, and
 * each Draw(n) steps the seed and scales it into the range from 0 to n.
 */
#include <gtest/gtest.h>

#include <vector>

#include "random/Random.h"

namespace mistrada {
namespace {

struct DrawCase {
    std::uint32_t seed;
    std::vector<std::int32_t> n;
    std::vector<std::uint32_t> seeds;  // the seed after each draw
    std::vector<std::int32_t> values;
};

// Worked out by hand from seed' = seed * 134775813 + 1 (mod 2^32) and
// value = (seed' * n) >> 32.
const DrawCase kDrawCases[] = {
    // 0 -> 1 -> 134775814 -> 134775814*134775813+1 = 3698175007 (mod 2^32)
    {0, {5, 5, 5}, {1, 134775814, 3698175007u}, {0, 0, 4}},
    // the last millisecond of the day
    {86399999, {2, 3, 4, 100}, {3106359292u, 4274149357u, 1451879330u, 994124331u}, {1, 2, 1, 23}},
    // noon
    {43200000, {5, 3}, {1620567553u, 1838678534u}, {1, 1}},
    // a large n uses the full 64-bit product
    {1, {2147483647}, {134775814}, {67387906}},
};

TEST(RandomTest, DrawsFollowTheGeneratorStepByStep) {
    for (const DrawCase& c : kDrawCases) {
        // The clock value becomes the starting seed once Reseed is called; the first expected seed
        // is one step on from it.
        ManualClock clock(c.seed);
        Random random(clock);
        random.Reseed();
        for (std::size_t i = 0; i < c.n.size(); ++i) {
            // Worked example for the last case: seed 1 steps to 134775814, and (134775814 ×
            // 2147483647) >> 32 gives 67387906, a product far beyond 32 bits.
            EXPECT_EQ(random.Draw(c.n[i]), c.values[i]) << "seed " << c.seed << " draw " << i;
            EXPECT_EQ(random.Seed(), c.seeds[i]) << "seed " << c.seed << " draw " << i;
        }
    }
}

TEST(RandomTest, ReseedTakesTheTimeOfDayInMilliseconds) {
    // (13 × 3600 + 7 × 60 + 42) seconds is 47262, so the expected seed is 47262345.
    ManualClock clock(((13 * 60 + 7) * 60 + 42) * 1000 + 345);  // 13:07:42.345
    Random random(clock);
    random.Reseed();
    EXPECT_EQ(random.Seed(), 47262345u);
}

// Reseeding from an unchanged clock starts the same sequence again, and moving the clock by one
// millisecond changes the seed to match.
TEST(RandomTest, TwoReseedsInTheSameMillisecondRepeatTheDraws) {
    ManualClock clock(5000);
    Random random(clock);
    random.Reseed();
    const int first = random.Draw(1000);
    const int second = random.Draw(1000);
    random.Reseed();
    EXPECT_EQ(random.Draw(1000), first);
    EXPECT_EQ(random.Draw(1000), second);
    clock.Set(5001);
    random.Reseed();
    EXPECT_EQ(random.Seed(), 5001u);
}

// No Reseed here, so the draws run from the clock-free starting seed; only the bounds are checked,
// for n as small as 1.
TEST(RandomTest, EveryDrawStaysInRange) {
    ManualClock clock(0);
    Random random(clock);
    for (std::int32_t n : {1, 2, 3, 5, 7, 1000}) {
        for (int i = 0; i < 2000; ++i) {
            const auto value = random.Draw(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
}

// The real clock is only checked to stay below one day's worth of milliseconds.
TEST(RandomTest, SystemClockGivesATimeOfDay) {
    SystemClock clock;
    EXPECT_LT(clock.MillisecondsSinceMidnight(), kMillisecondsPerDay);
}

}  // namespace
}  // namespace mistrada
