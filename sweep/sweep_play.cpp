#include "sweep_play.h"

#include "run_pool.h"
#include "script_text.h"
#include "simulation.h"
#include "sweep_run.h"
#include "sweep_runner.h"
#include "sweep_table.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Run k played on a simulation of its own, its whole world drawn from the run's seed,
// whatever thread it is on; a failed run has the one row that marks it. Its messages go
// to `err`.
TRunResult PlayRun(const TSweepPlan& plan, const std::string& path, const TPlayedFile& played, int64_t k,
                   std::ostringstream& err)
{
    const TSweepRun run = plan.Run(k);
    TRunResult result;
    TSimulation simulation(run.Seed.value_or(0));
    result.Succeeded = PlaySweepRun(simulation, plan, run, path, played, result.Rows, err) == 0;
    if (!result.Succeeded) {
        result.Error = FirstErrorLine(err.str());
        result.Rows = FailedSweepRow(run, result.Error);
    }
    return result;
}

} // namespace

int PlayOneSweepRun(const TSweepArgs& a, const TSweepPlan& plan)
{
    if (*a.Run > plan.RunCount()) {
        std::cerr << "vivorazuv: " << ShownScriptText(a.Path) << " has runs 1 to " << plan.RunCount() << ", not "
                  << *a.Run << '\n';
        return 2;
    }
    std::ostringstream err;
    const TRunResult run = PlayRun(plan, a.Path, TPlayedFile(a.Path), *a.Run, err);
    std::cerr << err.str();
    const int written = WriteSweepTable(a, SweepHeader(plan, a.Names) + run.Rows);
    return run.Succeeded ? written : 1;
}

int PlayWholeSweep(const TSweepArgs& a, const TSweepPlan& plan)
{
    const std::string header = SweepHeader(plan, a.Names);
    TSweepProgress progress(std::cerr, plan.RunCount(), ::isatty(STDERR_FILENO) == 1);
    int status = a.Out ? 0 : WriteSweepTable(a, header);
    std::string table = header;
    const TPlayedFile played(a.Path);
    RunPool(
        plan.RunCount(), a.Jobs.value_or(ProcessorCount()),
        [&](int64_t k) {
            std::ostringstream err;
            return PlayRun(plan, a.Path, played, k, err);
        },
        [&](const TRunResult& run) { progress.Ended(run); },
        [&](const TRunResult& run) {
            // A run that failed has its marked row; one that threw has it made here.
            const std::string rows = run.Rows.empty() ? FailedSweepRow(plan.Run(run.Run), run.Error) : run.Rows;
            if (!run.Succeeded)
                status = 1;
            // Standard output takes each run's rows once they are in order; a file and the
            // summary wait for the whole table.
            if (a.Out || a.Summary)
                table += rows;
            if (!a.Out && WriteSweepTable(a, rows) != 0)
                status = 1;
        });
    progress.Finish();
    if (a.Out && WriteSweepTable(a, table) != 0)
        status = 1;
    if (a.Summary)
        status = std::max(status, WriteSweepSummary(a, SummariseSweepTable(table, plan.Axes.size())));
    return status;
}
