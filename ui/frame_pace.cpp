#include "frame_pace.h"

#include <algorithm>

TFramePace::TFramePace(QObject* parent) : QObject(parent)
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    // Its timer event alone wakes the idle loop, which every event does; no handler is needed.
    clock_.start();
}

void TFramePace::SetFramesPerSecond(int32_t fps)
{
    fps = std::max(fps, 0);
    if (fps == fps_)
        return;
    fps_ = fps;
    next_ = clock_.nsecsElapsed();
    wake_.stop();
    emit Changed(fps_);
}

bool TFramePace::Due()
{
    if (fps_ == 0)
        return true;
    const int64_t interval = 1'000'000'000 / fps_;
    const int64_t now = clock_.nsecsElapsed();
    if (now >= next_) {
        // Frames missed while late are not caught up in a burst.
        next_ = next_ + interval > now ? next_ + interval : now + interval;
        wake_.start(int((next_ - now + 999'999) / 1'000'000));
        return true;
    }
    if (!wake_.isActive())
        wake_.start(int((next_ - now + 999'999) / 1'000'000));
    return false;
}
