#include "sweep_play.h"

#include "run_pool.h"
#include "script_text.h"
#include "stop_signals.h"
#include "sweep_run.h"
#include "sweep_runner.h"
#include "sweep_table.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

namespace {

// What the marked row of a run that a signal stopped says.
std::string StoppedBy(TRunStop stop, int signal)
{
    return stop == TRunStop::CutShort ? "cut short by " + SignalName(signal)
                                      : "not run: the sweep was stopped by " + SignalName(signal);
}

} // namespace

int PlayOneSweepRun(const TSweepArgs& a, const TSweepPlan& plan)
{
    if (*a.Run > plan.RunCount()) {
        std::cerr << "vivorazuv: " << ShownScriptText(a.Path) << " has runs 1 to " << plan.RunCount() << ", not "
                  << *a.Run << '\n';
        return 2;
    }
    std::stop_source stop;
    const TStopOnSignals signals(stop);
    const std::string header = SweepHeader(plan, a.Names);
    // Standard output that takes no header would take no row either: the run is not played.
    if (!a.Out && WriteSweepTable(a, header) != 0)
        return 1;
    std::ostringstream err;
    TRunResult run = PlaySweepRunAlone(plan, a.Path, TPlayedFile(a.Path), *a.Run, stop.get_token(), err);
    std::cerr << err.str();
    if (run.Stop != TRunStop::None) {
        run.Rows = FailedSweepRow(plan.Run(*a.Run), StoppedBy(run.Stop, signals.Signal()));
        std::cerr << "vivorazuv: run " << *a.Run << " was " << StoppedBy(run.Stop, signals.Signal()) << '\n';
    }
    const int written = WriteSweepTable(a, a.Out ? header + run.Rows : run.Rows);
    if (signals.Signal() != 0)
        return EndBySignal(signals.Signal());
    return run.Succeeded ? written : 1;
}

int PlayWholeSweep(const TSweepArgs& a, const TSweepPlan& plan)
{
    std::stop_source stop;
    const TStopOnSignals signals(stop);
    const std::string header = SweepHeader(plan, a.Names);
    // Standard output that takes no header would take no row either: no run is played.
    if (!a.Out && WriteSweepTable(a, header) != 0)
        return 1;
    TSweepProgress progress(std::cerr, plan.RunCount(), ::isatty(STDERR_FILENO) == 1);
    int status = 0;
    int64_t finished = 0;
    // Once standard output has failed, nothing more goes to it and the sweep stops.
    bool outputLost = false;
    std::string table = header;
    const TPlayedFile played(a.Path);
    RunPool(
        plan.RunCount(), a.Jobs.value_or(ProcessorCount()), stop.get_token(),
        [&](int64_t k) {
            std::ostringstream err;
            return PlaySweepRunAlone(plan, a.Path, played, k, stop.get_token(), err);
        },
        [&](const TRunResult& run) {
            if (run.Stop == TRunStop::None)
                progress.Ended(run);
        },
        [&](const TRunResult& run) {
            if (outputLost)
                return;
            finished += run.Stop == TRunStop::None ? 1 : 0;
            // A run that failed has its marked row; one that threw, or that a signal
            // stopped, has it made here.
            const std::string rows =
                run.Stop != TRunStop::None ? FailedSweepRow(plan.Run(run.Run), StoppedBy(run.Stop, signals.Signal()))
                : run.Rows.empty()         ? FailedSweepRow(plan.Run(run.Run), run.Error)
                                           : run.Rows;
            if (!run.Succeeded)
                status = 1;
            // Standard output takes each run's rows once they are in order; a file and the
            // summary wait for the whole table.
            if (a.Out || a.Summary)
                table += rows;
            if (!a.Out && WriteSweepTable(a, rows) != 0) {
                outputLost = true;
                stop.request_stop();
            }
        });
    progress.Finish();
    if (a.Out && WriteSweepTable(a, table) != 0)
        status = 1;
    if (const int signal = signals.Signal(); signal != 0) {
        // The summary of a sweep cut short would pass for the whole sweep's: none is written.
        std::cerr << "vivorazuv: the sweep was stopped by " << SignalName(signal) << " after " << finished << " of "
                  << plan.RunCount() << " runs\n";
        return EndBySignal(signal);
    }
    if (outputLost)
        return 1;
    if (a.Summary)
        status = std::max(status, WriteSweepSummary(a, SummariseSweepTable(table, plan.Axes.size())));
    return status;
}
