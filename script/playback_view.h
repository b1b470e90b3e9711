#pragma once

#include <string>

struct TLesson;

// What a session's playback asks of the view it plays in: the frames, run as the view
// runs its own, the picture and the title.
class TPlaybackView {
public:
    // A frame as an idle call runs it, the pace and the pause left to the caller. Unshown,
    // it reaches the screen with the next repaint.
    virtual void IdleFrame(bool shown) = 0;
    // The frames that ran unshown reach the screen with the next repaint.
    virtual void ShowPicture() = 0;
    // How far the playback has come, in UTF-8.
    virtual void ShowTitle(const std::string& title) = 0;
    // The lesson's caption, and whether it waits for the user.
    virtual void ShowLesson(const TLesson& lesson) = 0;

protected:
    ~TPlaybackView() = default;
};

// Whether the view's pace lets the next frame run now.
class TPlaybackPace {
public:
    virtual bool Due() = 0;

protected:
    ~TPlaybackPace() = default;
};
