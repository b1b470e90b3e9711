// When a pace's frames are due, on a clock the test turns by hand.
#include "frame_schedule.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t Ms = 1'000'000;

TEST(FrameSchedule, KeepsTheRhythmAndDropsWhatWasMissedWhileLate)
{
    TFrameSchedule schedule;
    schedule.SetFramesPerSecond(10, 0);
    // Every 100 ms; late at 350, the next comes a whole interval after it, at 450.
    const std::pair<int64_t, bool> calls[] = {{0, true},    {50, false},  {99, false}, {100, true},
                                              {350, true},  {360, false}, {449, false}, {450, true}};
    for (const auto& [ms, due] : calls)
        EXPECT_EQ(schedule.Due(ms * Ms), due) << ms;
}

TEST(FrameSchedule, CountsTheFramesDueSinceTheLastTurnUpToTheMost)
{
    TFrameSchedule schedule;
    schedule.SetFramesPerSecond(100, 0);
    EXPECT_EQ(schedule.DueCount(0, 1000), 1);
    EXPECT_EQ(schedule.DueCount(5 * Ms, 1000), 0);
    // 10 … 40 ms: four frames fell due.
    EXPECT_EQ(schedule.DueCount(45 * Ms, 1000), 4);
    EXPECT_EQ(schedule.NextNanoseconds(), 50 * Ms);
    // Of the 96 due by a second, three run; the rest is dropped, the next a whole interval on.
    EXPECT_EQ(schedule.DueCount(1000 * Ms, 3), 3);
    EXPECT_EQ(schedule.NextNanoseconds(), 1010 * Ms);
    EXPECT_EQ(schedule.DueCount(1009 * Ms, 3), 0);
}

TEST(FrameSchedule, UnlimitedIsAlwaysDue)
{
    TFrameSchedule schedule;
    schedule.SetFramesPerSecond(0, 0);
    EXPECT_TRUE(schedule.Due(0));
    EXPECT_TRUE(schedule.Due(0));
    EXPECT_EQ(schedule.DueCount(0, 7), 7);
}

} // namespace
