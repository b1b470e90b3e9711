/*
 * Reads the command line into one of five modes and runs it: help and version print and exit, a
 * script plays off-screen, a sweep goes to RunSweepCommand, and the default mode opens the window.
 * In window mode the record target is checked and any session is read before Qt starts. Then the
 * QApplication and TVivoRazuv are made, the session plays, the recording starts and the event loop
 * runs. Faulty options and a faulty session exit with 2; a record that cannot be made exits with
 * 1.
 */
#include "end_on_signals.h"
#include "main_window.h"
#include "file_identity.h"
#include "simulation.h"
#include "output_file.h"
#include "qt_german.h"
#include "runtime_folder.h"
#include "screen_zoom.h"
#include "script_runner.h"
#include "script_text.h"
#include "session_menu.h"
#include "session_player.h"
#include "tahoma.h"
#include "sweep_command.h"
#include "window_destroyed_filter.h"
#include "window_icon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>


#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Printed to standard output for --help, and after every option error to standard error.
constexpr std::string_view Usage =
    "usage: vivorazuv [OPTION]... [FILE]   open the window; with FILE, play that session in it first\n"
    "       vivorazuv --script FILE        play FILE off-screen (- for standard input), write what\n"
    "                                      it asks for, exit\n"
    "       vivorazuv --sweep FILE ...     play every run of the sweep FILE, one table of figures;\n"
    "                                      also with --jobs N, --out TABLE, --list, --run K,\n"
    "                                      --merge TABLE...\n"
    "       vivorazuv --help | --version\n"
    "options of the window:\n"
    "  --record FILE    also write the session to FILE as it goes, after every action\n"
    "  --zoom FACTOR    draw the windows FACTOR times larger, any factor from 1 to 4 (1.5, say);\n"
    "                   one too large for the screen is lowered to the largest that fits\n";

// Mode decides which fields count: Script only in Script mode, Sweep only in Sweep mode, and
// Record and Session only in window mode.
struct TOptions {
    enum class TMode { Window, Script, Sweep, Help, Version };
    TMode Mode = TMode::Window;
    std::string Script;
    TSweepOptions Sweep;
    std::string Record;
    // Kept apart from Record because "--record" with an empty name is still given, and RecordError
    // has to report that case.
    bool RecordGiven = false;
    // The session the window opens with.
    std::string Session;
    // Empty for the window as it is.
    std::string Zoom;
};

// The arguments' bytes as Latin-1 and back: every byte survives, and the options' names
// are ASCII, so Qt's parser reads them as it reads any text.
QString Text(const char* bytes)
{
    // Latin-1 maps each byte from 0 to 255 to one character, so Bytes(Text(x)) gives x back byte
    // for byte. A UTF-8 file name, for example, passes through as separate characters and comes
    // back intact.
    return QString::fromLatin1(bytes);
}

std::string Bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

std::string Quoted(const QString& word)
{
    // Names in error messages are written the way script text quotes them.
    return QuotedScriptText(Bytes(word));
}

// The options, or the message of what is wrong with them.
std::optional<TOptions> ParseOptions(int argc, char* argv[], std::string& error)
{
    // argv[0] stays in the list because QCommandLineParser::parse treats the first entry as the
    // program name and skips it.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Text(argv[i]));
    QCommandLineParser parser;
    const QCommandLineOption script(QStringLiteral("script"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption record(QStringLiteral("record"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption zoom(QStringLiteral("zoom"), QString(), QStringLiteral("FACTOR"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption sweep(QStringLiteral("sweep"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption jobs(QStringLiteral("jobs"), QString(), QStringLiteral("N"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("TABLE"));
    const QCommandLineOption list(QStringLiteral("list"));
    const QCommandLineOption run(QStringLiteral("run"), QString(), QStringLiteral("K"));
    // The tables to merge are the words that are not options.
    const QCommandLineOption merge(QStringLiteral("merge"));
    parser.addOptions({script, record, zoom, help, version, sweep, jobs, out, list, run, merge});
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());
    // Parsing fails on an unknown option or a missing value. Unknown names come back without
    // dashes, so a one-letter name gets "-" and a longer one gets "--", as in "-x" or "--foo".
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        error = unknown.isEmpty() ? Bytes(parser.errorText())
                                  : "unknown option " + Quoted((unknown[0].size() == 1 ? "-" : "--") + unknown[0]);
        return std::nullopt;
    }
    // The parser keeps every repetition of an option, and value() would quietly take the last one,
    // so a repeated option is rejected here.
    for (const QCommandLineOption* once : {&script, &record, &zoom, &sweep, &jobs, &out, &run})
        if (parser.values(*once).size() > 1) {
            error = "--" + Bytes(once->names()[0]) + " is given more than once";
            return std::nullopt;
        }
    const QStringList files = parser.positionalArguments();
    // Counts the arguments after the program name. "vivorazuv --help" gives 1, while "--help
    // --help" or "--help FILE" gives more and is an error.
    const int given = int(arguments.size()) - 1;
    TOptions options;
    if (parser.isSet(help) || parser.isSet(version)) {
        if (given != 1) {
            error = "--help and --version stand alone";
            return std::nullopt;
        }
        options.Mode = parser.isSet(help) ? TOptions::TMode::Help : TOptions::TMode::Version;
        return options;
    }
    if (parser.isSet(sweep)) {
        const bool windowOrScript = parser.isSet(script) || parser.isSet(record) || parser.isSet(zoom);
        // With --merge the positional words are the tables to merge; without it, any FILE is an
        // error.
        if (windowOrScript || (!files.isEmpty() && !parser.isSet(merge))) {
            error = "--sweep takes no --script, --record, --zoom or FILE";
            return std::nullopt;
        }
        options.Mode = TOptions::TMode::Sweep;
        TSweepOptions& s = options.Sweep;
        s.Path = Bytes(parser.value(sweep));
        // This lambda shadows the count above. It yields an option's value only when the option is
        // set, so an option that is absent stays nullopt.
        const auto given = [&parser](const QCommandLineOption& option) {
            return parser.isSet(option) ? std::optional(Bytes(parser.value(option))) : std::nullopt;
        };
        s.Jobs = given(jobs);
        s.Out = given(out);
        s.Run = given(run);
        s.List = parser.isSet(list);
        if (parser.isSet(merge)) {
            s.Merge.emplace();
            for (const QString& table : files)
                s.Merge->push_back(Bytes(table));
        }
        return options;
    }
    // Reached only without --sweep, so any option of a sweep here is misplaced.
    for (const QCommandLineOption* ofSweep : {&jobs, &out, &list, &run, &merge})
        if (parser.isSet(*ofSweep)) {
            error = "--" + Bytes(ofSweep->names()[0]) + " goes with --sweep only";
            return std::nullopt;
        }
    if (files.size() > 1) {
        error = "one FILE at most, not " + Quoted(files[0]) + " and " + Quoted(files[1]);
        return std::nullopt;
    }
    // Catches an empty FILE argument, such as "".
    if (!files.isEmpty() && files[0].isEmpty()) {
        error = "the FILE's name is empty";
        return std::nullopt;
    }
    options.Session = files.isEmpty() ? std::string() : Bytes(files[0]);
    // Taken even when empty; RecordGiven says whether --record appeared at all.
    options.Record = Bytes(parser.value(record));
    options.RecordGiven = parser.isSet(record);
    if (parser.isSet(script)) {
        // --zoom is not rejected here, so it still applies to a script.
        if (!files.isEmpty() || parser.isSet(record)) {
            error = "--script plays off-screen: it takes no FILE and no --record";
            return std::nullopt;
        }
        options.Mode = TOptions::TMode::Script;
        options.Script = Bytes(parser.value(script));
    }
    if (parser.isSet(zoom)) {
        bool isNumber = false;
        const double factor = parser.value(zoom).toDouble(&isNumber);
        // Written as the negation of the range so that a value failing both comparisons, NaN among
        // them, is rejected. The factor's text is kept as given, e.g. "1.5".
        if (!isNumber || !(factor >= 1 && factor <= 4)) {
            error = "--zoom takes a factor from 1 to 4, not " + Quoted(parser.value(zoom));
            return std::nullopt;
        }
        options.Zoom = Bytes(parser.value(zoom));
    }
    return options;
}

// What keeps the record from being made, before anything of the window is.
std::string RecordError(const TOptions& options)
{
    if (options.Record.empty())
        return "vivorazuv: --record needs the name of a file";
    // The session is read before recording starts, but the record file would replace it.
    if (!options.Session.empty() && SameFile(options.Record, options.Session))
        return CannotWriteMessage(options.Record, "it is the session being opened, which the record would replace");
    return {};
}

int OpenWindow(const TOptions& options, char* argv[])
{
    // Checked before the session is read or Qt starts, so a bad record target fails at once with
    // 1.
    if (options.RecordGiven)
        if (const std::string error = RecordError(options); !error.empty()) {
            std::cerr << error << '\n';
            return 1;
        }
    // A session with a fault opens nothing, as a script with one runs nothing.
    TSessionScript session;
    if (!options.Session.empty()) {
        // A session with a fault exits with 2, the same code as an option error.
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
    // QApplication sees only the program name, so it parses none of the user's arguments, which
    // have been read above. The count has to outlive app, and it does within this scope.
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
    if (options.RecordGiven)
        if (const std::string error = window.SessionMenu->RecordTo(options.Record); !error.empty()) {
            std::cerr << CannotWriteMessage(options.Record, error) << '\n';
            return 1;
        }
    // The window runs as well without; the user is told.
    if (const std::string error = window.SessionMenu->KeepLastSession(); !error.empty())
        std::cerr << error << "; the session is not kept\n";
    // Both objects live until app.exec returns.
    const TEndOnSignals endOnSignals;
    const TWindowDestroyedFilter destroyed(window);
    window.show();
    // The event loop's exit code becomes the program's.
    return app.exec();
}

int PlayScript(const TOptions& options)
{
    // SIGINT and SIGTERM remove the temporary file of a picture being written.
    RemoveTemporaryFileOnSignals();
    TSimulation simulation;
    // RunScript writes what the script asks for to standard output and its messages to standard
    // error, and its result is the exit code.
    return RunScript(simulation, options.Script, std::cout, std::cerr);
}

} // namespace

int main(int argc, char* argv[])
{
    std::string error;
    const std::optional<TOptions> options = ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "vivorazuv: " << error << '\n' << Usage;
        return 2;
    }
    // The whole window drawn larger by Qt itself; the picture keeps its pixels.
    if (!options->Zoom.empty())
        qputenv("QT_SCALE_FACTOR", options->Zoom.c_str());
    switch (options->Mode) {
    case TOptions::TMode::Help:
        std::cout << Usage;
        return 0;
    case TOptions::TMode::Version:
        // VIVO_VERSION is joined to the literals at compile time.
        std::cout << "vivorazuv " VIVO_VERSION "\n";
        return 0;
    case TOptions::TMode::Script:
        return PlayScript(*options);
    case TOptions::TMode::Sweep:
        return RunSweepCommand(options->Sweep, argv[0]);
    case TOptions::TMode::Window:
        break;
    }
    // Only window mode leaves the switch without returning.
    return OpenWindow(*options, argv);
}
