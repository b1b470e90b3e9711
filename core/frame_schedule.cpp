/*
 * Keeps a pace against the caller's nanosecond clock, with next_ as the time the next frame falls
 * due.
 */
#include "frame_schedule.h"

#include <algorithm>

void TFrameSchedule::SetFramesPerSecond(int32_t fps, int64_t nowNanoseconds)
{
    fps_ = std::max(fps, 0);
    next_ = nowNanoseconds;
}

bool TFrameSchedule::Due(int64_t now)
{
    if (fps_ == 0)
        return true;
    if (now < next_)
        return false;
    // Frames missed while late are not caught up in a burst.
    const int64_t interval = 1'000'000'000 / fps_;
    // At 100 fps the interval is 10,000,000 ns; due at 0 and asked at 35,000,000, next_ becomes
    // 45,000,000, not 10,000,000.
    next_ = next_ + interval > now ? next_ + interval : now + interval;
    return true;
}

int64_t TFrameSchedule::DueCount(int64_t now, int64_t most)
{
    if (fps_ == 0)
        return most;
    if (now < next_ || most <= 0)
        return 0;
    const int64_t interval = 1'000'000'000 / fps_;
    // In the same case, 4 frames fall due and next_ becomes 40,000,000; if most cuts the count,
    // next_ is moved on to now plus one interval.
    const int64_t count = std::min((now - next_) / interval + 1, most);
    next_ += count * interval;
    if (next_ <= now)
        next_ = now + interval;
    return count;
}
