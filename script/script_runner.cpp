#include "script_runner.h"

#include "control_names.h"
#include "frame_watch.h"
#include "output_file.h"
#include "picture_names.h"
#include "picture_writer.h"
#include "reporters.h"
#include "script_parser.h"
#include "script_reader.h"
#include "script_text.h"
#include "series_file.h"
#include "simulation.h"
#include "state_dump.h"

#include <sys/stat.h>

#include <cassert>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <variant>

namespace {

// What a command acts on.
struct TScriptRun {
    TSimulation& Simulation;
    std::ostream& Out;
    std::ostream& Err;
    TSeriesFile& Series;
    const TScriptFiles& Files;
    std::stop_token Stop;
};

// The name a command's file is written as.
std::string OutputName(const TScriptRun& run, const std::string& name)
{
    return run.Files.Named ? run.Files.Named(name) : name;
}

int CannotWrite(TScriptRun& run, const std::string& path, const std::string& error)
{
    run.Err << CannotWriteMessage(path, error) << '\n';
    return 1;
}

// An output onto the script itself would cut off what is still to play.
constexpr const char* IsThePlayedScript = "it is the script being played";

int SavePictureOfRun(TScriptRun& run, const std::string& name, int scale)
{
    const std::string path = OutputName(run, name);
    const TRasterCanvas& picture = run.Simulation.Picture();
    const std::string error =
        run.Files.Played.IsNamedBy(path)
            ? IsThePlayedScript
            : WritePicture({picture.Pixels(), picture.Width(), picture.Height()}, path, scale);
    return error.empty() ? 0 : CannotWrite(run, path, error);
}

// A command's execution. Returns the exit status of a command that cannot complete, or 0.
// An idle call while paused runs no frame and writes no picture.
int Execute(TScriptRun& run, const TFramesCommand& c)
{
    for (int32_t i = 0; i < c.Count; ++i) {
        if (run.Stop.stop_requested())
            return ScriptStopped;
        if (!run.Simulation.Idle() || !c.Pattern)
            continue;
        if (const int status = SavePictureOfRun(run, FramePictureName(*c.Pattern, run.Simulation.FrameCount()), 1);
            status != 0)
            return status;
    }
    return 0;
}

int Execute(TScriptRun& run, const TMouseCommand& c)
{
    run.Simulation.MouseMove(c.X, c.Y);
    return 0;
}

int Execute(TScriptRun& run, const TClickCommand& c)
{
    run.Simulation.MouseMove(c.X, c.Y);
    run.Simulation.Click();
    return 0;
}

int Execute(TScriptRun& run, const TSliderCommand& c)
{
    run.Simulation.SetSlider(c.Slider, c.Value);
    return 0;
}

int Execute(TScriptRun& run, const TCheckCommand& c)
{
    run.Simulation.Check(c.Box, c.On);
    return 0;
}

int Execute(TScriptRun& run, const TPressCommand& c)
{
    run.Simulation.Press(c.Button);
    return 0;
}

// Each finished block goes out at once, so that a run cut short keeps it whole.
int Execute(TScriptRun& run, const TDumpCommand&)
{
    WriteDump(run.Simulation, run.Out);
    run.Out.flush();
    return 0;
}

int Execute(TScriptRun& run, const TCellsCommand&)
{
    WriteCells(run.Simulation, run.Out);
    run.Out.flush();
    return 0;
}

int Execute(TScriptRun& run, const TPngCommand& c)
{
    return SavePictureOfRun(run, c.File, c.Scale);
}

int Execute(TScriptRun& run, const TStatsCommand&)
{
    run.Out << "stats " << StatsLine(run.Simulation.Statistics()) << '\n';
    run.Out.flush();
    return 0;
}

// A second series replaces the first, which is closed whole.
int Execute(TScriptRun& run, const TSeriesCommand& c)
{
    const std::string path = c.File ? OutputName(run, *c.File) : std::string();
    if (c.File && run.Files.Played.IsNamedBy(path))
        return CannotWrite(run, path, IsThePlayedScript);
    const std::string closed = run.Series.Path();
    if (const std::string error = run.Series.Close(); !error.empty())
        return CannotWrite(run, closed, error);
    if (!c.File)
        return 0;
    const std::string error = run.Series.Open(path);
    return error.empty() ? 0 : CannotWrite(run, path, error);
}

int Execute(TScriptRun& run, const TStepCommand&)
{
    run.Simulation.Step();
    return 0;
}

int Execute(TScriptRun& run, const TSeedCommand& c)
{
    run.Simulation.Seed(c.Seed);
    return 0;
}

// A lesson's captions and waits are for the window that plays it; a run passes over them.
int Execute(TScriptRun&, const TSayCommand&)
{
    return 0;
}

int Execute(TScriptRun&, const TWaitCommand&)
{
    return 0;
}

int Execute(TScriptRun& run, const TLandscapeCommand& c)
{
    run.Simulation.Landscape(c.Seed);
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

} // namespace

int PlayScript(TSimulation& simulation, const std::string& path, std::istream& script, bool measured,
               const TScriptFiles& files, std::ostream& out, std::ostream& err, std::stop_token stop)
{
    TSeriesFile series;
    TScriptRun run{simulation, out, err, series, files, std::move(stop)};
    // Watched from the start, so that the first frame's figures hold too; left unwatched,
    // a run pays nothing for them.
    if (measured)
        simulation.WatchStatistics(true);
    const TFrameWatch rows(simulation, [&] { series.Row(simulation.Statistics()); });
    const auto finish = [&](int status) {
        if (measured)
            simulation.WatchStatistics(false);
        return status;
    };
    TScriptReader reader(script, path);
    while (const TScriptLine* line = reader.Next()) {
        if (run.Stop.stop_requested())
            return finish(ScriptStopped);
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

void PlayScriptCommand(TSimulation& simulation, const TScriptCommand& command)
{
    assert(!Writes(command));
    std::ostringstream nowhere;
    PlayScriptCommand(simulation, command, nowhere, nowhere);
}

int PlayScriptCommand(TSimulation& simulation, const TScriptCommand& command, std::ostream& out, std::ostream& err)
{
    TSeriesFile series;
    const TPlayedFile none;
    const TScriptFiles files{none};
    TScriptRun run{simulation, out, err, series, files, {}};
    return Execute(run, command);
}

int RunScript(TSimulation& simulation, const std::string& path, std::ostream& out, std::ostream& err)
{
    std::ifstream file;
    if (path != "-")
        file.open(path, std::ios::binary);
    std::istream& script = path == "-" ? std::cin : file;
    const TPlayedFile played = path == "-" ? TPlayedFile::StandardInput() : TPlayedFile(path);
    return PlayScript(simulation, path, script, MayMeasure(path), {played}, out, err);
}
