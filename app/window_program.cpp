// The window's program. Scripts and sweeps are the run program's, which it hands over to
// before anything of Qt is made.
#include "command_line.h"
#include "end_on_signals.h"
#include "file_identity.h"
#include "frame_pace.h"
#include "hand_over.h"
#include "main_window.h"
#include "output_file.h"
#include "qt_german.h"
#include "runtime_folder.h"
#include "screen_zoom.h"
#include "session_menu.h"
#include "session_script.h"
#include "tahoma.h"
#include "window_destroyed_filter.h"
#include "window_icon.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Usage =
    "usage: vivorazuv [OPTION]... [FILE]   open the window; with FILE, play that session in it first\n"
    "       vivorazuv --script FILE        play FILE off-screen (- for standard input), write what\n"
    "                                      it asks for, exit; with --seed S, its world drawn from\n"
    "                                      seed S\n"
    "       vivorazuv --sweep FILE ...     play every run of the sweep FILE, one table of figures;\n"
    "                                      also with --jobs N, --out TABLE, --list, --run K,\n"
    "                                      --digest D, --merge TABLE..., --names plain,\n"
    "                                      --summary FILE\n"
    "       vivorazuv --help | --version\n"
    "options of the window:\n"
    "  --record FILE    also write the session to FILE as it goes, after every action\n"
    "  --zoom FACTOR    draw the windows FACTOR times larger, any factor from 1 to 4 (1.5, say);\n"
    "                   one too large for the screen is lowered to the largest that fits\n"
    "  --pace N         run N frames a second, one of the companion window's paces: 1, 2, 3, 5,\n"
    "                   10, 15, 20, 30, 50, 100, 200, 500 or 1000; 0, unlimited, is the default\n"
    "  --paused         start paused, as \"Pause\" pauses, which the session keeps\n"
    "F1 in the window shows \"Hilfe\": the model, the windows, the keys and the mouse, in German;\n"
    "installed, the same document is /usr/share/vivorazuv/hilfe.html\n";

// What keeps the record from being made, before anything of the window is.
std::string RecordError(const TOptions& options)
{
    if (options.Record.empty())
        return "vivorazuv: --record needs the name of a file";
    if (!options.Session.empty() && SameFile(options.Record, options.Session))
        return CannotWriteMessage(options.Record, "it is the session being opened, which the record would replace");
    return {};
}

int OpenWindow(const TOptions& options, char* argv[])
{
    if (options.RecordGiven)
        if (const std::string error = RecordError(options); !error.empty()) {
            std::cerr << error << '\n';
            return 1;
        }
    // A session with a fault opens nothing, as a script with one runs nothing.
    TSessionScript session;
    if (!options.Session.empty()) {
        session = ReadSessionScript(options.Session);
        if (!session.Error.empty()) {
            std::cerr << session.Error << '\n';
            return 2;
        }
    }
    const TRuntimeFolder runtimeFolder;
    if (!options.Zoom.empty())
        if (const std::string lowered = ZoomToScreen(options.Zoom, argv[0]); !lowered.empty())
            std::cerr << "vivorazuv: " << lowered << '\n';
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    LoadTahoma();
    const TQtGerman german;
    QApplication::setWindowIcon(WindowIcon());
    QGuiApplication::setDesktopFileName(DesktopEntryName());
    TVivoRazuv window;
    // Opened first, so that the records start with the session's first action.
    if (!options.Session.empty())
        window.PlaySession(std::move(session), QFileInfo(QFile::decodeName(options.Session.c_str())).fileName());
    window.Pace().SetFramesPerSecond(options.Pace);
    // After the session is opened, whose fresh start would end the pause: so it holds the
    // session at its start, as the user's Pause would.
    if (options.Paused)
        window.ButtonPause->click();
    if (options.RecordGiven)
        if (const std::string error = window.SessionMenu->RecordTo(options.Record); !error.empty()) {
            std::cerr << CannotWriteMessage(options.Record, error) << '\n';
            return 1;
        }
    // The window runs as well without; the user is told.
    if (const std::string error = window.SessionMenu->KeepLastSession(); !error.empty())
        std::cerr << error << "; the session is not kept\n";
    const TEndOnSignals endOnSignals;
    const TWindowDestroyedFilter destroyed(window);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    const TCommandLine line = ParseCommandLine(argc, argv);
    if (const std::optional<int> status = AnswerByItself(line, Usage, "vivorazuv " VIVO_VERSION "\n"))
        return *status;
    const TOptions& options = *line.Options;
    if (options.Mode != TOptions::TMode::Window) {
        const std::string failed = HandOverToRunProgram(argv);
        std::cerr << "vivorazuv: " << failed << '\n';
        return 2;
    }
    // The whole window drawn larger by Qt itself; the picture keeps its pixels.
    if (!options.Zoom.empty())
        qputenv("QT_SCALE_FACTOR", options.Zoom.c_str());
    return OpenWindow(options, argv);
}
