#pragma once

class QString;
struct TLesson;

// What a session's playback asks of the window it plays in: the frames, run as the window
// runs its own, the picture and the title.
class TPlaybackView {
public:
    // A frame as an idle call runs it, the pace and the pause left to the caller. Unshown,
    // it reaches the screen with the next repaint.
    virtual void IdleFrame(bool shown) = 0;
    // The frames that ran unshown reach the screen with the next repaint.
    virtual void ShowPicture() = 0;
    // How far the playback has come.
    virtual void ShowTitle(const QString& title) = 0;
    // The lesson's caption, and whether it waits for the user.
    virtual void ShowLesson(const TLesson& lesson) = 0;

protected:
    ~TPlaybackView() = default;
};
