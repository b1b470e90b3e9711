#include "script_runner.h"

#include "control_names.h"
#include "facsSteer.h"
#include "file_identity.h"
#include "image_paint.h"
#include "output_file.h"
#include "picture_file.h"
#include "picture_names.h"
#include "reporters.h"
#include "script_parser.h"
#include "script_reader.h"
#include "script_text.h"
#include "series_file.h"
#include "slider.h"
#include "state_dump.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <variant>

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void LeftClick(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

QString Name(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The file a script is played from, which none of its outputs may write over: known by
// the name it was given and by its device and inode, which every other spelling of it
// leads to (./run.txt, a link, /dev/stdin).
class TPlayedFile final {
public:
    // None, for commands that write nothing.
    TPlayedFile() = default;
    explicit TPlayedFile(const std::string& path) : path_(path), identity_(IdentityOf(path)) {}
    static TPlayedFile StandardInput()
    {
        TPlayedFile input;
        input.identity_ = IdentityOf(STDIN_FILENO);
        return input;
    }

    bool IsNamedBy(const std::string& name) const
    {
        if (!path_.empty() && name == path_)
            return true;
        return identity_ && identity_ == IdentityOf(name);
    }

private:
    std::string path_;
    std::optional<TFileIdentity> identity_;
};

// What a command acts on.
struct TScriptRun {
    TVivoRazuv& Window;
    std::ostream& Out;
    std::ostream& Err;
    TSeriesFile& Series;
    const TPlayedFile& Played;
};

int CannotWrite(TScriptRun& run, const std::string& path, const std::string& error)
{
    run.Err << CannotWriteMessage(path, error) << '\n';
    return 1;
}

// An output onto the script itself would cut off what is still to play.
constexpr const char* IsThePlayedScript = "it is the script being played";

int SavePictureOfRun(TScriptRun& run, const std::string& path, int scale)
{
    const std::string error = run.Played.IsNamedBy(path) ? IsThePlayedScript
                                                         : SavePicture(run.Window.ImagePaint->Picture(), path, scale);
    return error.empty() ? 0 : CannotWrite(run, path, error);
}

// A command's execution. Returns the exit status of a command that cannot complete, or 0.
// An idle call while paused runs no frame and writes no picture.
int Execute(TScriptRun& run, const TFramesCommand& c)
{
    for (int32_t i = 0; i < c.Count; ++i) {
        const int64_t before = run.Window.FrameCount();
        bool done = true;
        run.Window.ApplicationEvents1Idle(done);
        if (!c.Pattern || run.Window.FrameCount() == before)
            continue;
        if (const int status = SavePictureOfRun(run, FramePictureName(*c.Pattern, run.Window.FrameCount()), 1);
            status != 0)
            return status;
    }
    return 0;
}

int Execute(TScriptRun& run, const TMouseCommand& c)
{
    SendMouse(run.Window.ImagePaint, QEvent::MouseMove, QPoint(c.X, c.Y), Qt::NoButton, Qt::NoButton);
    return 0;
}

int Execute(TScriptRun& run, const TClickCommand& c)
{
    SendMouse(run.Window.ImagePaint, QEvent::MouseMove, QPoint(c.X, c.Y), Qt::NoButton, Qt::NoButton);
    LeftClick(run.Window.ImagePaint, QPoint(c.X, c.Y));
    return 0;
}

int Execute(TScriptRun& run, const TSliderCommand& c)
{
    run.Window.findChild<TSlider*>(Name(SliderNames[c.Slider]))->SetPosition(c.Value);
    return 0;
}

int Execute(TScriptRun& run, const TCheckCommand& c)
{
    run.Window.findChild<QCheckBox*>(Name(CheckBoxNames[c.Box]))->setChecked(c.On);
    return 0;
}

int Execute(TScriptRun& run, const TPressCommand& c)
{
    auto* button = run.Window.findChild<QPushButton*>(Name(ButtonNames[c.Button]));
    LeftClick(button, button->rect().center());
    return 0;
}

// Each finished block goes out at once, so that a run cut short keeps it whole.
int Execute(TScriptRun& run, const TDumpCommand&)
{
    WriteDump(run.Window, run.Out);
    run.Out.flush();
    return 0;
}

int Execute(TScriptRun& run, const TCellsCommand&)
{
    WriteCells(run.Window, run.Out);
    run.Out.flush();
    return 0;
}

int Execute(TScriptRun& run, const TPngCommand& c)
{
    return SavePictureOfRun(run, c.File, c.Scale);
}

int Execute(TScriptRun& run, const TStatsCommand&)
{
    run.Out << "stats " << StatsLine(run.Window.Statistics()) << '\n';
    run.Out.flush();
    return 0;
}

// A second series replaces the first, which is closed whole.
int Execute(TScriptRun& run, const TSeriesCommand& c)
{
    if (c.File && run.Played.IsNamedBy(*c.File))
        return CannotWrite(run, *c.File, IsThePlayedScript);
    const std::string closed = run.Series.Path();
    if (const std::string error = run.Series.Close(); !error.empty())
        return CannotWrite(run, closed, error);
    if (!c.File)
        return 0;
    const std::string error = run.Series.Open(*c.File);
    return error.empty() ? 0 : CannotWrite(run, *c.File, error);
}

int Execute(TScriptRun& run, const TStepCommand&)
{
    run.Window.Step();
    return 0;
}

int Execute(TScriptRun& run, const TSeedCommand& c)
{
    run.Window.Seed(c.Seed);
    return 0;
}

int Execute(TScriptRun& run, const TScriptCommand& command)
{
    return std::visit([&run](const auto& c) { return Execute(run, c); }, command);
}

// Whether a command of the script reads the statistics, which then have to be kept from
// the first frame on. A script that cannot be read twice might.
bool MayMeasure(const std::string& path)
{
    struct stat info {};
    if (path == "-" || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return true;
    std::ifstream script(path, std::ios::binary);
    TScriptReader reader(script, path);
    while (const TScriptLine* line = reader.Next())
        if (Measures(*line->Command))
            return true;
    return false;
}

// A dump that never reached its reader is a failed run, not a finished one.
int OutputLost(std::ostream& err)
{
    err << "vivorazuv: cannot write standard output\n";
    return 1;
}

// The script named `path` in messages, read from `played`.
int Play(TVivoRazuv& window, const std::string& path, const TPlayedFile& played, std::istream& script, bool measured,
         std::ostream& out, std::ostream& err)
{
    TSeriesFile series;
    TScriptRun run{window, out, err, series, played};
    // Watched from the start, so that the first frame's figures hold too; left unwatched,
    // a run pays nothing for them.
    if (measured)
        window.WatchStatistics(true);
    const QMetaObject::Connection rows =
        QObject::connect(&window, &TVivoRazuv::FrameRan, [&] { series.Row(window.Statistics()); });
    const auto finish = [&](int status) {
        QObject::disconnect(rows);
        if (measured)
            window.WatchStatistics(false);
        return status;
    };
    TScriptReader reader(script, path);
    while (const TScriptLine* line = reader.Next()) {
        if (const int status = Execute(run, *line->Command); status != 0)
            return finish(status);
        if (series.Failed())
            return finish(CannotWrite(run, series.Path(), series.Close()));
        if (!out)
            return finish(OutputLost(err));
    }
    // What ran before the fault is out before its message.
    if (!reader.Error().empty()) {
        out.flush();
        err << "vivorazuv: " << reader.Error() << '\n';
        return finish(2);
    }
    if (const std::string seriesPath = series.Path(), error = series.Close(); !error.empty())
        return finish(CannotWrite(run, seriesPath, error));
    out.flush();
    return finish(out ? 0 : OutputLost(err));
}

} // namespace

void PlayScriptCommand(TVivoRazuv& window, const TScriptCommand& command)
{
    assert(!Writes(command));
    std::ostringstream nowhere;
    TSeriesFile series;
    const TPlayedFile none;
    TScriptRun run{window, nowhere, nowhere, series, none};
    Execute(run, command);
}

int RunScript(TVivoRazuv& window, const std::string& path, std::ostream& out, std::ostream& err)
{
    std::ifstream file;
    if (path != "-")
        file.open(path, std::ios::binary);
    std::istream& script = path == "-" ? std::cin : file;
    const TPlayedFile played = path == "-" ? TPlayedFile::StandardInput() : TPlayedFile(path);
    return Play(window, path, played, script, MayMeasure(path), out, err);
}

int PlayScript(TVivoRazuv& window, const std::string& path, std::istream& script, bool measured, std::ostream& out,
               std::ostream& err)
{
    return Play(window, path, TPlayedFile(path), script, measured, out, err);
}
