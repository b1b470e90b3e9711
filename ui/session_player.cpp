/*
 * Plays a session script in the window. Each idle call runs commands until it meets a frame count,
 * then runs those frames either one per paced call or, when skipping, as many as fit in a time
 * slice. The world's pause state after the last command is kept as the session's own, so a pause
 * the user makes differs from it and holds playback; a wait command also holds it until GoOn.
 * Progress counts frames and other commands together and goes into the view's title after each
 * call.
 */
#include "session_player.h"

#include "frame_pace.h"
#include "playback_view.h"
#include "script_runner.h"
#include "simulation.h"

#include <QElapsedTimer>

#include <utility>

TSessionPlayer::TSessionPlayer(TSimulation& simulation, TFramePace& pace, TPlaybackView& view, TSessionScript script,
                               const QString& name)
    : simulation_(simulation), pace_(pace), view_(view), script_(std::move(script)),
      sessionPaused_(simulation.World().Paused)
{
    title_ = QStringLiteral("VivoRazuv – Wiedergabe: %1").arg(name);
    if (script_.SkippedOutputs > 0)
        title_ += QStringLiteral(" (%1 Ausgabebefehle übersprungen)").arg(script_.SkippedOutputs);
    for (const TScriptCommand& command : script_.Commands) {
        const auto* frames = std::get_if<TFramesCommand>(&command);
        // A frames command counts as its frames and every other command as one: "say", "frames 50"
        // and "click" give a work of 52.
        work_ += frames != nullptr ? frames->Count : 1;
        lesson_.Shown = lesson_.Shown || std::holds_alternative<TSayCommand>(command) ||
                        std::holds_alternative<TWaitCommand>(command);
    }
    ShowProgress();
}

void TSessionPlayer::Idle(bool& done)
{
    QElapsedTimer slice;
    slice.start();
    done = false;
    while (!AtEnd() && !Held() && !lesson_.Waiting) {
        if (framesLeft_ == 0) {
            // next_ moves past the command before it runs, so AtEnd turns true once the last one
            // has started.
            const TScriptCommand& command = script_.Commands[next_++];
            if (const auto* frames = std::get_if<TFramesCommand>(&command)) {
                framesLeft_ = frames->Count;
                // A frame count only loads framesLeft_; the loop then goes on to run those frames.
                continue;
            }
            if (const auto* say = std::get_if<TSayCommand>(&command)) {
                lesson_.Caption = say->Text;
                ShowLesson();
            } else if (std::holds_alternative<TWaitCommand>(command) && !skipping_) {
                lesson_.Waiting = true;
                ShowLesson();
            }
            PlayScriptCommand(simulation_, command);
            // Whatever pause the command leaves becomes the session's, so Held does not take it as
            // the user's.
            sessionPaused_ = simulation_.World().Paused;
            ++played_;
        } else if (simulation_.World().Paused) {
            // Idle calls while the session pauses run nothing, however many there are.
            played_ += std::exchange(framesLeft_, 0);
        } else if (skipping_) {
            --framesLeft_;
            ++played_;
            // Drawn without showing; unshown_ records that a picture is still owed.
            view_.IdleFrame(false);
            unshown_ = true;
        } else {
            // Every frame shown, at the pace: one an idle call at most.
            if (pace_.Due()) {
                --framesLeft_;
                ++played_;
                view_.IdleFrame(true);
            } else {
                done = true;
            }
            break;
        }
        // Checked after every step, so one idle call stays within the slice even while skipping.
        if (slice.nsecsElapsed() >= SliceNanoseconds)
            break;
    }
    // Held, nothing plays until the user acts again.
    if (Held() || lesson_.Waiting)
        done = true;
    // What played unshown shows when the user stops it or it ends.
    if (unshown_ && (Held() || AtEnd())) {
        view_.ShowPicture();
        unshown_ = false;
    }
    ShowProgress();
}

void TSessionPlayer::SkipToEnd()
{
    skipping_ = true;
    GoOn();
    ShowProgress();
}

void TSessionPlayer::GoOn()
{
    if (!lesson_.Waiting)
        return;
    lesson_.Waiting = false;
    ShowLesson();
    ShowProgress();
}

void TSessionPlayer::ShowLesson()
{
    view_.ShowLesson(lesson_);
}

bool TSessionPlayer::Held() const
{
    return simulation_.World().Paused != sessionPaused_;
}

int32_t TSessionPlayer::Percent() const
{
    if (work_ == 0)
        return 100;
    // Truncated, so 100 appears only once everything has played; a script with no work counts as
    // complete.
    return int32_t(100.0 * double(played_) / double(work_));
}

void TSessionPlayer::ShowProgress()
{
    const std::string_view waiting = LessonTexts.WaitingState;
    const QString state = Held() ? QStringLiteral("angehalten, Esc: zum Ende")
                          : lesson_.Waiting
                              ? QString::fromUtf8(waiting.data(), qsizetype(waiting.size())) + QStringLiteral(", Esc: zum Ende")
                          : skipping_ ? QStringLiteral("läuft zum Ende")
                                      : QStringLiteral("Esc: zum Ende");
    // In one go: a file's name may hold a %2 of its own.
    view_.ShowTitle(QStringLiteral("%1 – %2 % – %3").arg(title_, QString::number(Percent()), state));
}
