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
    if (fps == schedule_.FramesPerSecond())
        return;
    schedule_.SetFramesPerSecond(fps, clock_.nsecsElapsed());
    wake_.stop();
    emit Changed(fps);
}

bool TFramePace::Due()
{
    if (schedule_.FramesPerSecond() == 0)
        return true;
    const int64_t now = clock_.nsecsElapsed();
    const bool due = schedule_.Due(now);
    if (due || !wake_.isActive())
        wake_.start(int((schedule_.NextNanoseconds() - now + 999'999) / 1'000'000));
    return due;
}
