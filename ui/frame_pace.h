#pragma once

#include "frame_schedule.h"
#include "playback_view.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>

// How fast the window runs its frames. Unlimited lets every idle call run one, as the
// window always has; a limited pace lets a frame run only when its time has come and
// wakes the event loop with a timer for the next one, so that the program sleeps between
// frames instead of spinning.
class TFramePace final : public QObject, public TPlaybackPace {
    Q_OBJECT

public:
    explicit TFramePace(QObject* parent);

    // 0 for unlimited.
    void SetFramesPerSecond(int32_t fps);
    int32_t FramesPerSecond() const { return schedule_.FramesPerSecond(); }

    // Whether a frame may run now. A false answer has already armed the wake-up.
    bool Due() override;

signals:
    void Changed(int32_t fps);

private:
    QElapsedTimer clock_;
    // On clock_'s nanoseconds.
    TFrameSchedule schedule_;
    QTimer wake_;
};
