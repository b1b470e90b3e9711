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
    // When the next frame is due; of interest only while the pace is limited.
    int64_t NextNanoseconds() const { return next_; }

private:
    int32_t fps_ = 0;
    int64_t next_ = 0;
};
