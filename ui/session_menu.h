#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

class QAction;
class QMenu;
class QWidget;
class TControls;
class TImagePaint;
class TReplayHost;
class TSessionRecorder;

// Saving and opening the window's session and saving its picture: the actions with their
// shortcuts, which both windows and the picture's menu offer, and their dialogs. Each
// dialog's work is a function of its own that reports instead of asking, for the tests.
class TSessionMenu final : public QObject {
    Q_OBJECT

public:
    // The actions go onto `window` and the picture's menu. `session` is the window's,
    // `picture` is what the picture's entry saves, with the legend and the values of the
    // `controls` for a handout, and the sessions opened play in `host`.
    TSessionMenu(QWidget& window, QMenu& pictureMenu, TSessionRecorder& session, const TImagePaint& picture,
                 const TControls& controls, TReplayHost& host);

    QAction* SaveAction = nullptr;
    QAction* OpenAction = nullptr;
    QAction* LastAction = nullptr;
    QAction* PictureAction = nullptr;
    QAction* HandoutAction = nullptr;
    QAction* NewLandscapeAction = nullptr;
    // Only while a session plays.
    QAction* SkipAction = nullptr;
    QList<QAction*> Actions() const
    {
        return {SaveAction, OpenAction, LastAction, PictureAction, HandoutAction, NewLandscapeAction, SkipAction};
    }

    // The comment lines a session file starts with, dated now.
    static std::string Header();

    // Each returns what went wrong, empty on success; a session that cannot be opened
    // leaves the world and the session as they were. A file being recorded is saved onto
    // by settling the session into it, which goes on growing.
    std::string SaveSessionTo(const std::string& path) const;
    std::string OpenSessionFrom(const std::string& path);
    // From now on the session also goes to `path` as it is made. When a session is opened,
    // the file keeps what was recorded, and the recording goes on beside it under the first
    // free name of NAME-2.txt, NAME-3.txt, ..., which the window tells.
    std::string RecordTo(const std::string& path);
    // The session also goes to the user's state folder; returns the message of what went wrong.
    std::string KeepLastSession();

    // Tells the user what a session that played to its end left out: that many output
    // commands.
    void ReplayEnded(int64_t skippedOutputs);

private:
    void SaveSession();
    void OpenSession();
    void OpenLastSession();
    // The record that follows `path`, named after the `first` one.
    std::string RecordBeside(const std::string& path, const std::string& first);
    void SavePicture();
    void SaveHandout();
    void Warn(const QString& title, const std::string& message);

    QWidget& window_;
    TSessionRecorder& session_;
    const TImagePaint& picture_;
    const TControls& controls_;
    TReplayHost& host_;
};
