#pragma once

#include "lesson.h"
#include "session_script.h"

#include <cstdint>
#include <string>

class TPlaybackPace;
class TPlaybackView;
class TSimulation;

// Plays a session in a view, frame by frame at the view's pace, through the same handlers
// as a script; the view's idle calls drive it while it lasts, and the title tells how far
// it has come. The session's recorder sees every action, so that the session then holds
// the file's actions.
//
// The pause the session makes is a script's: idle calls while paused run nothing. The
// user's Pause holds the playback where it stands, and the next one goes on from there.
// A lesson's `say` gives the caption its view shows, and its `wait` holds the playback
// before the next command, frames and all, until the user goes on; skipping passes over it.
class TSessionPlayback final {
public:
    // An idle call gives the view back after this long at most, a command or a frame more
    // aside, so that the user's Pause, Esc and closing act at once.
    static constexpr int64_t SliceNanoseconds = 10'000'000;

    // `name` is the file's, in UTF-8, for the title.
    TSessionPlayback(TSimulation& simulation, TPlaybackPace& pace, TPlaybackView& view, TSessionScript script,
                     const std::string& name);

    // One idle call of the view: the next commands up to a frame, then that frame when the
    // pace lets it run; skipping, as many frames as the slice holds, none of them shown.
    // `done` as the idle event has it: nothing more to do until the user acts or the pace
    // comes round.
    void Idle(bool& done);
    // The rest plays as fast as frames run, whatever the pace, and shows when it ends.
    void SkipToEnd();
    // Whether the user's Pause holds the playback: the pause is not the one the
    // session's own commands have left.
    bool Held() const;
    bool AtEnd() const { return next_ == script_.Commands.size() && framesLeft_ == 0 && !lesson_.Waiting; }
    int64_t SkippedOutputs() const { return script_.SkippedOutputs; }
    const TLesson& Lesson() const { return lesson_; }
    // A lesson that waits goes on with its next command.
    void GoOn();

private:
    // How much has played, in per cent of the commands and idle calls of the file.
    int32_t Percent() const;
    void ShowProgress();
    void ShowLesson();

    TSimulation& simulation_;
    TPlaybackPace& pace_;
    TPlaybackView& view_;
    TSessionScript script_;
    std::string title_;
    size_t next_ = 0;
    int32_t framesLeft_ = 0;
    bool skipping_ = false;
    bool sessionPaused_ = false;
    TLesson lesson_;
    // Frames have run that the screen does not show yet.
    bool unshown_ = false;
    // Commands and idle calls, of the whole file and played so far.
    int64_t work_ = 0;
    int64_t played_ = 0;
};
