/*
 * Puts the session and picture actions, with their shortcuts, onto the window and the picture
 * menu, and runs each through its dialogs. Most dialog handlers only gather a path and pass it to
 * a member that returns an error text, empty on success, which the handler then shows in a modal
 * warning. Saving goes through the session recorder, while opening reads a session script whole
 * and hands it to the replay host. Live-file failures, a record moving on to another file and the
 * end of a replay are told in non-modal boxes, so no frame runs inside a dialog.
 */
#include "session_menu.h"

#include "handout_picture.h"
#include "image_paint.h"
#include "last_session.h"
#include "output_file.h"
#include "picture_file.h"
#include "replay_host.h"
#include "script_text.h"
#include "session_recorder.h"
#include "session_script.h"
#include "window_texts.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

// encodeName gives the path's bytes in the local file-system encoding, which the string functions
// below pass on to POSIX calls and file writers.
std::string FileName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QAction* MakeAction(QObject* parent, const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, parent);
    action->setShortcut(key);
    return action;
}

// A message that does not stop the window: no frame waits on it, and none runs inside it.
QMessageBox* ShowAside(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    // WA_DeleteOnClose frees the box when it closes, and show() returns at once, unlike exec(), so
    // the calling handler finishes its work before the box is ever answered.
    auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    return box;
}

// The first of NAME-2.SUFFIX, NAME-3.SUFFIX, ... beside `path` that did not exist, made
// now so that nothing else takes it; empty with `error` set where none can be made.
std::string FreeNameBeside(const std::string& path, std::string& error)
{
    const size_t slash = path.rfind('/');
    const size_t base = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // The last dot after the last slash splits off the suffix. For example, "/a/run.txt" gives
    // "/a/run-2.txt". "/a.b/run" has its dot before the slash, so it gives "/a.b/run-2". ".hidden"
    // has its dot at the base itself, so it gives ".hidden-2".
    const size_t stem = dot != std::string::npos && dot > base ? dot : path.size();
    for (int n = 2;; ++n) {
        const std::string name = path.substr(0, stem) + "-" + std::to_string(n) + path.substr(stem);
        // O_EXCL makes checking and creating one step, so two callers cannot get the same name;
        // the empty file is left for the caller to write into.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        // Only an existing name moves the search on to the next number; any other failure ends it,
        // and nothing else bounds the loop.
        if (errno != EEXIST) {
            error = CannotWriteMessage(name, std::strerror(errno));
            return {};
        }
    }
}

} // namespace

TSessionMenu::TSessionMenu(QWidget& window, QMenu& pictureMenu, TSessionRecorder& session, const TImagePaint& picture,
                           const TControls& controls, TReplayHost& host)
    : QObject(&window), window_(window), session_(session), picture_(picture), controls_(controls), host_(host)
{
    SaveAction = MakeAction(this, QString::fromUtf8(menu_text::SaveSession), QKeySequence(Qt::CTRL | Qt::Key_S));
    OpenAction = MakeAction(this, QString::fromUtf8(menu_text::OpenSession), QKeySequence(Qt::CTRL | Qt::Key_O));
    LastAction =
        MakeAction(this, QString::fromUtf8(menu_text::LastSession), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    PictureAction = MakeAction(this, QString::fromUtf8(menu_text::SavePicture), QKeySequence(Qt::CTRL | Qt::Key_E));
    HandoutAction = MakeAction(this, QString::fromUtf8(menu_text::SaveHandout),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    NewLandscapeAction = MakeAction(this, QString::fromUtf8(menu_text::NewLandscape), QKeySequence(Qt::CTRL | Qt::Key_N));
    SkipAction = MakeAction(this, QString::fromUtf8(menu_text::SkipPlayback), QKeySequence(Qt::Key_Escape));
    // Starts disabled; nothing in this class enables it.
    SkipAction->setEnabled(false);
    pictureMenu.addSeparator();
    // On the window as well, so that each shortcut works while the window is active and not only
    // through the opened menu.
    for (QAction* action : Actions()) {
        window.addAction(action);
        pictureMenu.addAction(action);
    }
    connect(SaveAction, &QAction::triggered, this, &TSessionMenu::SaveSession);
    connect(OpenAction, &QAction::triggered, this, &TSessionMenu::OpenSession);
    connect(LastAction, &QAction::triggered, this, &TSessionMenu::OpenLastSession);
    connect(PictureAction, &QAction::triggered, this, &TSessionMenu::SavePicture);
    connect(HandoutAction, &QAction::triggered, this, &TSessionMenu::SaveHandout);
    connect(NewLandscapeAction, &QAction::triggered, this, [this] { host_.NewLandscape(); });
    connect(SkipAction, &QAction::triggered, this, [this] { host_.SkipReplay(); });
    // The recorder calls this when writing its live file fails; the message goes both to stderr
    // and to a non-modal box.
    session_.OnLiveFileFailed = [this](const std::string& path, const std::string& error) {
        const std::string message =
            CannotWriteMessage(path, error) + "; the session goes on in memory and can still be saved";
        std::cerr << message << '\n';
        // Told in the midst of a handler: a modal dialog would run frames before the
        // handler has done its work, which the session then would not hold.
        ShowAside(&window_, QMessageBox::Warning, QStringLiteral("Sitzung aufzeichnen"),
                  QString::fromStdString(message));
    };
}

std::string TSessionMenu::Header()
{
    // The date is taken in UTC, in ISO 8601 form, at every call, so each file written carries its
    // own time.
    return SessionHeader(VIVO_VERSION, QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString());
}

std::string TSessionMenu::SaveSessionTo(const std::string& path) const
{
    // Replaced, the file would leave the recording writing into the old one.
    if (session_.RecordsTo(path)) {
        session_.Settle();
        return {};
    }
    // Any other path gets the whole text, header first, written anew.
    return WriteOutputFile(path, session_.Text(Header()));
}

std::string TSessionMenu::OpenSessionFrom(const std::string& path)
{
    TSessionScript script = ReadSessionScript(path);
    // A faulty script returns before the host sees anything, so the world and the session stay as
    // they were.
    if (!script.Error.empty())
        return script.Error;
    // The host gets only the file's base name, decoded back from the local encoding.
    host_.PlaySession(std::move(script), QFileInfo(QFile::decodeName(path.c_str())).fileName());
    return {};
}

std::string TSessionMenu::RecordTo(const std::string& path)
{
    // The callback gets the record being left behind as `old`, while the name of the following
    // record is always built from this first `path`.
    return session_.RecordTo(path, Header(),
                                      [this, path](const std::string& old) { return RecordBeside(old, path); });
}

std::string TSessionMenu::RecordBeside(const std::string& path, const std::string& first)
{
    std::string error;
    // Built from the first path rather than the current record, so successive openings give
    // NAME-2, NAME-3, ... instead of NAME-2-2.
    const std::string next = FreeNameBeside(first, error);
    // An empty name means no file could be made; the message then carries the error, and the empty
    // name is what is returned.
    const std::string message = next.empty() ? error + "; the session goes on in memory and can still be saved"
                                             : "vivorazuv: the record so far stays in " + ShownScriptText(path) +
                                                   ", the opened session is recorded into " + ShownScriptText(next);
    std::cerr << message << '\n';
    const QString text = next.empty() ? QString::fromStdString(message)
                                      : QStringLiteral("Die bisherige Aufzeichnung bleibt in %1, die geöffnete "
                                                       "Sitzung wird in %2 aufgezeichnet.")
                                            .arg(QFile::decodeName(path.c_str()), QFile::decodeName(next.c_str()));
    // The object name makes this box findable among the window's children.
    ShowAside(&window_, QMessageBox::Information, QStringLiteral("Sitzung aufzeichnen"), text)
        ->setObjectName(QStringLiteral("RecordGoesOn"));
    return next;
}

std::string TSessionMenu::KeepLastSession()
{
    // The global function of the same name, reached with ::, not this member.
    return ::KeepLastSession(session_, Header());
}

void TSessionMenu::SaveSession()
{
    const QString path = QFileDialog::getSaveFileName(&window_, QStringLiteral("Sitzung speichern"),
                                                      QString::fromUtf8(menu_text::SessionFile),
                                                      QStringLiteral("Sitzungen (*.txt);;Alle Dateien (*)"));
    // Cancelling the dialog gives an empty path, which ends the handler without a message.
    if (path.isEmpty())
        return;
    if (const std::string error = SaveSessionTo(FileName(path)); !error.empty())
        Warn(QStringLiteral("Sitzung speichern"), CannotWriteMessage(FileName(path), error));
}

void TSessionMenu::OpenSession()
{
    const QString path = QFileDialog::getOpenFileName(&window_, QStringLiteral("Sitzung öffnen"), QString(),
                                                      QStringLiteral("Sitzungen (*.txt);;Alle Dateien (*)"));
    if (path.isEmpty())
        return;
    if (const std::string error = OpenSessionFrom(FileName(path)); !error.empty())
        Warn(QStringLiteral("Sitzung öffnen"), error);
}

void TSessionMenu::OpenLastSession()
{
    const std::string path = LastSessionPath();
    // F_OK only checks that the file exists; one that cannot be read is left for OpenSessionFrom
    // to report.
    if (path.empty() || ::access(path.c_str(), F_OK) != 0) {
        Warn(QString::fromUtf8(menu_text::LastSession), "Es ist noch keine frühere Sitzung aufbewahrt.");
        return;
    }
    if (const std::string error = OpenSessionFrom(path); !error.empty())
        Warn(QString::fromUtf8(menu_text::LastSession), error);
}

void TSessionMenu::SavePicture()
{
    // The picture as it was when asked for; the frames go on behind the dialogs.
    const QImage picture = picture_.Picture().copy();
    const QString path = QFileDialog::getSaveFileName(&window_, QStringLiteral("Bild speichern"),
                                                      QString::fromUtf8(menu_text::PictureFile),
                                                      QStringLiteral("PNG (*.png);;JPEG (*.jpg);;BMP (*.bmp)"));
    if (path.isEmpty())
        return;
    bool ok = false;
    // The order of the items gives the factor: each index plus one is 1 to 4.
    const QStringList scales = {QStringLiteral("1 ×"), QStringLiteral("2 ×"), QStringLiteral("3 ×"),
                                QStringLiteral("4 ×")};
    const QString scale = QInputDialog::getItem(&window_, QStringLiteral("Bild speichern"),
                                                QStringLiteral("Vergrößerung (jedes Pixel ein Quadrat):"), scales, 0,
                                                false, &ok);
    if (!ok)
        return;
    // A non-editable getItem returns one of the items, so indexOf finds it: "3 ×" is at index 2
    // and gives a factor of 3.
    if (const std::string error = ::SavePicture(picture, FileName(path), int(scales.indexOf(scale)) + 1);
        !error.empty())
        Warn(QStringLiteral("Bild speichern"), CannotWriteMessage(FileName(path), error));
}

void TSessionMenu::SaveHandout()
{
    // As it was when asked for, as the picture alone is.
    const QImage handout = HandoutPicture(picture_.Picture(), controls_);
    const QString path = QFileDialog::getSaveFileName(&window_, QStringLiteral("Bild mit Legende speichern"),
                                                      QStringLiteral("bild-mit-legende.png"),
                                                      QStringLiteral("PNG (*.png);;Alle Dateien (*)"));
    if (path.isEmpty())
        return;
    // The handout is saved as it is, at a factor of 1.
    if (const std::string error = ::SavePicture(handout, FileName(path), 1); !error.empty())
        Warn(QStringLiteral("Bild mit Legende speichern"), CannotWriteMessage(FileName(path), error));
}

void TSessionMenu::ReplayEnded(int64_t skippedOutputs)
{
    // With no outputs left out, there is nothing to tell.
    if (skippedOutputs == 0)
        return;
    const QString text = QString::fromUtf8(playback_text::SkippedOutputs).arg(skippedOutputs);
    ShowAside(&window_, QMessageBox::Information, QStringLiteral("Sitzung öffnen"), text)
        ->setObjectName(QStringLiteral("SkippedOutputs"));
}

void TSessionMenu::Warn(const QString& title, const std::string& message)
{
    // Modal, unlike ShowAside; called only from the menu's own dialog handlers.
    QMessageBox::warning(&window_, title, QString::fromStdString(message));
}
