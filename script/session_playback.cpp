/*
 * Plays a read session from the view's idle calls. The constructor counts the work and shows the
 * first title. Each Idle plays commands until a frame is due or the slice ends, then shows the
 * title with its per cent and state. SkipToEnd and GoOn change skipping_ and lesson_.Waiting
 * between idle calls. The pause the session's own commands leave is kept in sessionPaused_, so
 * that Held tells the user's pause apart from it.
 */
#include "session_playback.h"

#include "playback_view.h"
#include "script_runner.h"
#include "simulation.h"
#include "window_texts.h"

#include <chrono>
#include <utility>

TSessionPlayback::TSessionPlayback(TSimulation& simulation, TPlaybackPace& pace, TPlaybackView& view,
                                   TSessionScript script, const std::string& name)
    : simulation_(simulation), pace_(pace), view_(view), script_(std::move(script)),
      title_(playback_text::Heading(name, script_.SkippedOutputs)), sessionPaused_(simulation.World().Paused)
{
    for (const TScriptCommand& command : script_.Commands) {
        const auto* frames = std::get_if<TFramesCommand>(&command);
        // A file of `frames 3`, `say` and `wait` counts 3 + 1 + 1 = 5 units of work.
        work_ += frames != nullptr ? frames->Count : 1;
        lesson_.Shown = lesson_.Shown || std::holds_alternative<TSayCommand>(command) ||
                        std::holds_alternative<TWaitCommand>(command);
    }
    ShowProgress();
}

void TSessionPlayback::Idle(bool& done)
{
    using TClock = std::chrono::steady_clock;
    const TClock::time_point sliceEnd = TClock::now() + std::chrono::nanoseconds(SliceNanoseconds);
    done = false;
    while (!AtEnd() && !Held() && !lesson_.Waiting) {
        if (framesLeft_ == 0) {
            const TScriptCommand& command = script_.Commands[next_++];
            if (const auto* frames = std::get_if<TFramesCommand>(&command)) {
                // A frames command only sets the count and is not played itself; its frames add to
                // played_ one at a time below.
                framesLeft_ = frames->Count;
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
            // Taken after every command, so that a pause the command made is the session's own and
            // not a hold.
            sessionPaused_ = simulation_.World().Paused;
            ++played_;
        } else if (simulation_.World().Paused) {
            // Idle calls while the session pauses run nothing, however many there are.
            played_ += std::exchange(framesLeft_, 0);
        } else if (skipping_) {
            // Skipping runs frames without drawing them; the slice check below ends the burst.
            --framesLeft_;
            ++played_;
            view_.IdleFrame(false);
            unshown_ = true;
        } else {
            // Every frame shown, at the pace: one an idle call at most.
            if (pace_.Due()) {
                --framesLeft_;
                ++played_;
                view_.IdleFrame(true);
            } else {
                // The pace is not due yet: the view can rest until it comes round.
                done = true;
            }
            break;
        }
        // The slice is checked only after a command or frame, so one more may run past its end.
        if (TClock::now() >= sliceEnd)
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

void TSessionPlayback::SkipToEnd()
{
    skipping_ = true;
    GoOn();
    ShowProgress();
}

void TSessionPlayback::GoOn()
{
    if (!lesson_.Waiting)
        return;
    lesson_.Waiting = false;
    ShowLesson();
    ShowProgress();
}

void TSessionPlayback::ShowLesson()
{
    view_.ShowLesson(lesson_);
}

bool TSessionPlayback::Held() const
{
    return simulation_.World().Paused != sessionPaused_;
}

int32_t TSessionPlayback::Percent() const
{
    if (work_ == 0)
        return 100;
    // The result is truncated: 3 of 8 units played gives 37, and an empty file shows 100.
    return int32_t(100.0 * double(played_) / double(work_));
}

void TSessionPlayback::ShowProgress()
{
    std::string waiting(LessonTexts.WaitingState);
    waiting += playback_text::WaitingSuffix;
    // A hold is shown before a wait, and a wait before skipping.
    const std::string_view state = Held()            ? playback_text::Held
                                   : lesson_.Waiting ? std::string_view(waiting)
                                   : skipping_       ? playback_text::Skipping
                                                     : playback_text::Playing;
    view_.ShowTitle(playback_text::Title(title_, Percent(), state));
}
