#pragma once

#include <cstdint>

// When the next frame of a pace is due, on a clock its owner reads: every view that paces
// its frames keeps them in the same rhythm.
class TFrameSchedule final {
public:
    // 0 for unlimited. The next frame is due at once.
    void SetFramesPerSecond(int32_t fps, int64_t nowNanoseconds);
    int32_t FramesPerSecond() const { return fps_; }

    // Whether a frame may run at `now`; if so, the one after it is scheduled.
    bool Due(int64_t nowNanoseconds);
    // For a view that gets its turn seldom, once a screen refresh: how many frames fell due
    // by `now` since its last turn, `most` at the most, the schedule moved past them. What is
    // left over is dropped, as Due drops the frames missed while late.
    int64_t DueCount(int64_t nowNanoseconds, int64_t most);
    // When the next frame is due; of interest only while the pace is limited.
    int64_t NextNanoseconds() const { return next_; }

private:
    int32_t fps_ = 0;
    int64_t next_ = 0;
};
