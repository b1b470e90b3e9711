// The program of scripted runs and sweeps: the simulation without a window, and no Qt at
// all, so that a run starts in a few milliseconds.
#include "command_line.h"
#include "output_file.h"
#include "script_runner.h"
#include "simulation.h"
#include "sweep_command.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view Usage =
    "usage: vivorazuv-run --script FILE     play FILE (- for standard input), write what it asks\n"
    "                                       for, exit; with --seed S, its world drawn from seed S\n"
    "       vivorazuv-run --sweep FILE ...  play every run of the sweep FILE, one table of figures;\n"
    "                                       also with --jobs N, --out TABLE, --list, --run K,\n"
    "                                       --digest D, --merge TABLE..., --names plain,\n"
    "                                       --summary FILE\n"
    "       vivorazuv-run --help | --version\n"
    "The model explained, in German: F1 in the window of vivorazuv, or, installed,\n"
    "/usr/share/vivorazuv/hilfe.html\n";

int PlayScript(const TOptions& options)
{
    // SIGINT and SIGTERM remove the temporary file of a picture being written.
    RemoveTemporaryFileOnSignals();
    TSimulation simulation(options.Seed);
    return RunScript(simulation, options.Script, std::cout, std::cerr);
}

} // namespace

int main(int argc, char* argv[])
{
    const TCommandLine line = ParseCommandLine(argc, argv);
    if (const std::optional<int> status = AnswerByItself(line, Usage, "vivorazuv-run " VIVO_VERSION "\n"))
        return *status;
    const TOptions& options = *line.Options;
    switch (options.Mode) {
    case TOptions::TMode::Script:
        return PlayScript(options);
    case TOptions::TMode::Sweep:
        return RunSweepCommand(options.Sweep, argv[0]);
    default:
        std::cerr << "vivorazuv: the window is vivorazuv's; this program plays --script and --sweep\n" << Usage;
        return 2;
    }
}
