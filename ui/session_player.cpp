#include "session_player.h"

#include "main_window.h"
#include "frame_pace.h"
#include "image_paint.h"
#include "script_runner.h"

#include <QElapsedTimer>

#include <utility>

TSessionPlayer::TSessionPlayer(TVivoRazuv& window, TSessionScript script, const QString& name)
    : window_(window), script_(std::move(script)), sessionPaused_(window.Simulation().World().Paused)
{
    title_ = QStringLiteral("VivoRazuv – Wiedergabe: %1").arg(name);
    if (script_.SkippedOutputs > 0)
        title_ += QStringLiteral(" (%1 Ausgabebefehle übersprungen)").arg(script_.SkippedOutputs);
    for (const TScriptCommand& command : script_.Commands) {
        const auto* frames = std::get_if<TFramesCommand>(&command);
        work_ += frames != nullptr ? frames->Count : 1;
    }
    ShowProgress();
}

void TSessionPlayer::Idle(bool& done)
{
    QElapsedTimer slice;
    slice.start();
    done = false;
    while (!AtEnd() && !Held()) {
        if (framesLeft_ == 0) {
            const TScriptCommand& command = script_.Commands[next_++];
            if (const auto* frames = std::get_if<TFramesCommand>(&command)) {
                framesLeft_ = frames->Count;
                continue;
            }
            PlayScriptCommand(window_.Simulation(), command);
            sessionPaused_ = window_.Simulation().World().Paused;
            ++played_;
        } else if (window_.Simulation().World().Paused) {
            // Idle calls while the session pauses run nothing, however many there are.
            played_ += std::exchange(framesLeft_, 0);
        } else if (skipping_) {
            --framesLeft_;
            ++played_;
            window_.IdleFrame(false);
            unshown_ = true;
        } else {
            // Every frame shown, at the pace: one an idle call at most.
            if (window_.Pace().Due()) {
                --framesLeft_;
                ++played_;
                window_.IdleFrame(true);
            } else {
                done = true;
            }
            break;
        }
        if (slice.nsecsElapsed() >= SliceNanoseconds)
            break;
    }
    // Held, nothing plays until the user acts again.
    if (Held())
        done = true;
    // What played unshown shows when the user stops it or it ends.
    if (unshown_ && (Held() || AtEnd())) {
        window_.ImagePaint->update();
        unshown_ = false;
    }
    ShowProgress();
}

void TSessionPlayer::SkipToEnd()
{
    skipping_ = true;
    ShowProgress();
}

bool TSessionPlayer::Held() const
{
    return window_.Simulation().World().Paused != sessionPaused_;
}

int32_t TSessionPlayer::Percent() const
{
    if (work_ == 0)
        return 100;
    return int32_t(100.0 * double(played_) / double(work_));
}

void TSessionPlayer::ShowProgress()
{
    const QString state = Held()      ? QStringLiteral("angehalten, Esc: zum Ende")
                          : skipping_ ? QStringLiteral("läuft zum Ende")
                                      : QStringLiteral("Esc: zum Ende");
    // In one go: a file's name may hold a %2 of its own.
    const QString title = QStringLiteral("%1 – %2 % – %3").arg(title_, QString::number(Percent()), state);
    // Set only when it changes: the window system is told of every title.
    if (title != window_.windowTitle())
        window_.setWindowTitle(title);
}
