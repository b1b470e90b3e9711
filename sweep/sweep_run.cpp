/*
 * Plays one run of a sweep on a simulation and gathers its table rows. PlaySweepRunAlone builds a
 * fresh simulation from the run's seed, hands it to PlaySweepRun and turns the script's exit
 * status into a TRunResult. PlaySweepRun switches statistics on, plays the run's script through
 * PlayScript with its output discarded, adds a row at each measured frame through a frame watch,
 * and adds a closing row unless the last frame already has one. Files the body writes are renamed
 * per run and placed under the given folder.
 */
#include "sweep_run.h"

#include "frame_watch.h"
#include "run_file_name.h"
#include "script_runner.h"
#include "simulation.h"
#include "sweep_runner.h"
#include "sweep_table.h"

#include <functional>
#include <sstream>
#include <streambuf>
#include <utility>

namespace {

// Takes every byte and keeps none, so that the run sees its writes succeed.
class TDiscardBuffer final : public std::streambuf {
protected:
    // Returning not_eof rather than c means even an EOF argument reports success, so the stream
    // never fails.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// A name that starts with '/' stays as it is, and so does any name when no folder is given; folder
// "out" and name "a.csv" give "out/a.csv".
std::string InFolder(const std::string& folder, std::string name)
{
    return folder.empty() || name.starts_with('/') ? name : folder + "/" + name;
}

} // namespace

int PlaySweepRun(TSimulation& simulation, const TSweepPlan& plan, const TSweepRun& run, const std::string& path,
                 const TPlayedFile& played, std::string& rows, std::ostream& err, std::stop_token stop,
                 const std::string& folder)
{
    // From before the sliders, so that the first frame's figures hold.
    simulation.WatchStatistics(true);
    // Starts at -1, which is no frame, so the end check below adds a row to a run that has none
    // yet.
    int64_t lastRow = -1;
    // Each row records the frame it was taken at, so the end check can skip a duplicate: with
    // MeasureEvery 10 and a 20-frame run, frames 10 and 20 get rows and no third is added.
    const auto addRow = [&] {
        rows += SweepRow(run, simulation.Statistics());
        lastRow = simulation.FrameCount();
    };
    std::istringstream script(plan.Script(run));
    TDiscardBuffer discard;
    std::ostream out(&discard);
    int status = 0;
    {
        const TFrameWatch measured(simulation, [&] {
            if (plan.MeasureEvery > 0 && simulation.FrameCount() % plan.MeasureEvery == 0)
                addRow();
        });
        const TScriptFiles files{played, [&run, &folder](const std::string& name) {
                                     return InFolder(folder, RunFileName(name, run.Number));
                                 }};
        status = PlayScript(simulation, path, script, false, files, out, err, std::move(stop));
    }
    // A stopped or failed run gets no end row here; PlaySweepRunAlone clears or replaces its rows.
    if (status == 0 && lastRow != simulation.FrameCount())
        addRow();
    simulation.WatchStatistics(false);
    return status;
}

TRunResult PlaySweepRunAlone(const TSweepPlan& plan, const std::string& path, const TPlayedFile& played, int64_t k,
                             std::stop_token stop, std::ostringstream& err, const std::string& folder)
{
    const TSweepRun run = plan.Run(k);
    TRunResult result;
    // A run without a seed starts from seed 0.
    TSimulation simulation(run.Seed.value_or(0));
    const int status = PlaySweepRun(simulation, plan, run, path, played, result.Rows, err, std::move(stop), folder);
    result.Succeeded = status == 0;
    // A cut-short run drops the rows it had already measured and keeps none, as its header
    // promises.
    if (status == ScriptStopped) {
        result.Stop = TRunStop::CutShort;
        result.Rows.clear();
    } else if (!result.Succeeded) {
        // A failed run's rows are replaced by its single marked row, which carries the first line
        // of its messages.
        result.Error = FirstErrorLine(err.str());
        result.Rows = FailedSweepRow(run, result.Error);
    }
    return result;
}
