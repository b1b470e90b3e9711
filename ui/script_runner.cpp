#include "script_runner.h"

#include "file_identity.h"
#include "output_file.h"
#include "picture_names.h"
#include "picture_writer.h"
#include "reporters.h"
#include "script_commands.h"
#include "script_lines.h"
#include "script_parser.h"
#include "script_text.h"
#include "series_file.h"
#include "simulation.h"
#include "simulation_listener.h"
#include "state_dump.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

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
    TSimulation& Simulation;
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
    const TRasterCanvas& picture = run.Simulation.Picture();
    const std::string error =
        run.Played.IsNamedBy(path)
            ? IsThePlayedScript
            : WritePicture({picture.Pixels(), picture.Width(), picture.Height()}, path, scale);
    return error.empty() ? 0 : CannotWrite(run, path, error);
}

// A command's execution, at the row of its form in ScriptCommands. Returns the exit
// status of a command that cannot complete, or 0.
struct TScriptExecution {
    std::string_view Word;
    int (*Run)(TScriptRun& run, const TScriptCommand& command);
};

constexpr std::array Executions = {
    // An idle call while paused runs no frame and writes no picture.
    TScriptExecution{"frames",
                     [](TScriptRun& run, const TScriptCommand& c) {
                         for (int32_t i = 0; i < c.A; ++i) {
                             if (!run.Simulation.Idle() || c.Name.empty())
                                 continue;
                             if (const int status =
                                     SavePictureOfRun(run, FramePictureName(c.Name, run.Simulation.FrameCount()), 1);
                                 status != 0)
                                 return status;
                         }
                         return 0;
                     }},
    TScriptExecution{"mouse",
                     [](TScriptRun& run, const TScriptCommand& c) {
                         run.Simulation.MouseMove(c.A, c.B);
                         return 0;
                     }},
    TScriptExecution{"click",
                     [](TScriptRun& run, const TScriptCommand& c) {
                         run.Simulation.MouseMove(c.A, c.B);
                         run.Simulation.Click();
                         return 0;
                     }},
    TScriptExecution{"slider",
                     [](TScriptRun& run, const TScriptCommand& c) {
                         run.Simulation.SetSlider(IndexOf(SliderNames, c.Name), c.A);
                         return 0;
                     }},
    TScriptExecution{"check",
                     [](TScriptRun& run, const TScriptCommand& c) {
                         run.Simulation.Check(IndexOf(CheckBoxNames, c.Name), c.A != 0);
                         return 0;
                     }},
    TScriptExecution{"press",
                     [](TScriptRun& run, const TScriptCommand& c) {
                         run.Simulation.Press(IndexOf(ButtonNames, c.Name));
                         return 0;
                     }},
    // Each finished block goes out at once, so that a run cut short keeps it whole.
    TScriptExecution{"dump",
                     [](TScriptRun& run, const TScriptCommand&) {
                         WriteDump(run.Simulation, run.Out);
                         run.Out.flush();
                         return 0;
                     }},
    TScriptExecution{"cells",
                     [](TScriptRun& run, const TScriptCommand&) {
                         WriteCells(run.Simulation, run.Out);
                         run.Out.flush();
                         return 0;
                     }},
    TScriptExecution{"png",
                     [](TScriptRun& run, const TScriptCommand& c) { return SavePictureOfRun(run, c.Name, c.A); }},
    TScriptExecution{"stats",
                     [](TScriptRun& run, const TScriptCommand&) {
                         run.Out << "stats " << StatsLine(run.Simulation.Statistics()) << '\n';
                         run.Out.flush();
                         return 0;
                     }},
    // A second series replaces the first, which is closed whole.
    TScriptExecution{"series",
                     [](TScriptRun& run, const TScriptCommand& c) {
                         if (c.Name != "off" && run.Played.IsNamedBy(c.Name))
                             return CannotWrite(run, c.Name, IsThePlayedScript);
                         const std::string closed = run.Series.Path();
                         if (const std::string error = run.Series.Close(); !error.empty())
                             return CannotWrite(run, closed, error);
                         if (c.Name == "off")
                             return 0;
                         const std::string error = run.Series.Open(c.Name);
                         return error.empty() ? 0 : CannotWrite(run, c.Name, error);
                     }},
    TScriptExecution{"step",
                     [](TScriptRun& run, const TScriptCommand&) {
                         run.Simulation.Step();
                         return 0;
                     }},
    TScriptExecution{"seed",
                     [](TScriptRun& run, const TScriptCommand& c) {
                         run.Simulation.Seed(c.Seed);
                         return 0;
                     }},
};

constexpr bool EveryCommandHasItsExecution()
{
    if (Executions.size() != ScriptCommands.size())
        return false;
    for (size_t i = 0; i < Executions.size(); ++i)
        if (Executions[i].Word != ScriptCommands[i].Word)
            return false;
    return true;
}
static_assert(EveryCommandHasItsExecution(), "Executions must list every command of ScriptCommands, in its order");

// Whether a command of the script reads the statistics, which then have to be kept from
// the first frame on. A script that cannot be read twice might.
bool MayMeasure(const std::string& path)
{
    struct stat info {};
    if (path == "-" || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return true;
    std::ifstream script(path, std::ios::binary);
    TScriptLines lines(script);
    std::string line;
    while (lines.Next(line)) {
        const TParsedLine parsed = ParseScriptLine(line);
        if (parsed.Command && (ScriptCommands[parsed.Command->Form].Traits & script_form::Measures) != 0)
            return true;
    }
    return false;
}

// A dump that never reached its reader is a failed run, not a finished one.
int OutputLost(std::ostream& err)
{
    err << "vivorazuv: cannot write standard output\n";
    return 1;
}

// A row of the series after every frame.
class TSeriesRows final : private TSimulationListener {
public:
    TSeriesRows(TSimulation& simulation, TSeriesFile& series) : simulation_(simulation), series_(series)
    {
        simulation_.AddListener(*this);
    }
    ~TSeriesRows() { simulation_.RemoveListener(*this); }

private:
    void FrameRan() override { series_.Row(simulation_.Statistics()); }

    TSimulation& simulation_;
    TSeriesFile& series_;
};

// The script named `path` in messages, read from `played`.
int Play(TSimulation& simulation, const std::string& path, const TPlayedFile& played, std::istream& script, bool measured,
         std::ostream& out, std::ostream& err)
{
    TSeriesFile series;
    TScriptRun run{simulation, out, err, series, played};
    // Watched from the start, so that the first frame's figures hold too; left unwatched,
    // a run pays nothing for them.
    if (measured)
        simulation.WatchStatistics(true);
    const TSeriesRows rows(simulation, series);
    const auto finish = [&](int status) {
        if (measured)
            simulation.WatchStatistics(false);
        return status;
    };
    TScriptLines lines(script);
    std::string line;
    while (lines.Next(line)) {
        const TParsedLine parsed = ParseScriptLine(line);
        if (!parsed.Error.empty()) {
            out.flush();
            err << BadLineMessage(path, lines.Number(), parsed.Error) << '\n';
            return finish(2);
        }
        if (!parsed.Command)
            continue;
        if (const int status = Executions[parsed.Command->Form].Run(run, *parsed.Command); status != 0)
            return finish(status);
        if (series.Failed())
            return finish(CannotWrite(run, series.Path(), series.Close()));
        if (!out)
            return finish(OutputLost(err));
    }
    if (!lines.LimitPassed().empty()) {
        out.flush();
        err << BadLineMessage(path, lines.Number(), lines.LimitPassed()) << '\n';
        return finish(2);
    }
    if (lines.Failed()) {
        err << UnreadableScriptMessage(path) << '\n';
        return finish(2);
    }
    if (const std::string seriesPath = series.Path(), error = series.Close(); !error.empty())
        return finish(CannotWrite(run, seriesPath, error));
    out.flush();
    return finish(out ? 0 : OutputLost(err));
}

} // namespace

void PlayScriptCommand(TSimulation& simulation, const TScriptCommand& command)
{
    assert(!command.Writes);
    std::ostringstream nowhere;
    TSeriesFile series;
    const TPlayedFile none;
    TScriptRun run{simulation, nowhere, nowhere, series, none};
    Executions[command.Form].Run(run, command);
}

int RunScript(TSimulation& simulation, const std::string& path, std::ostream& out, std::ostream& err)
{
    std::ifstream file;
    if (path != "-")
        file.open(path, std::ios::binary);
    std::istream& script = path == "-" ? std::cin : file;
    if (!script) {
        err << UnreadableScriptMessage(path) << '\n';
        return 2;
    }
    const TPlayedFile played = path == "-" ? TPlayedFile::StandardInput() : TPlayedFile(path);
    return Play(simulation, path, played, script, MayMeasure(path), out, err);
}

int PlayScript(TSimulation& simulation, const std::string& path, std::istream& script, bool measured,
               std::ostream& out, std::ostream& err)
{
    return Play(simulation, path, TPlayedFile(path), script, measured, out, err);
}
