/*
 * Reads each single-run table named by --merge into TMergedRuns. It then builds the sweep's table
 * in run order, putting a failed row in place of each run that has no rows, and writes the table
 * and summary.
 */
#include "sweep_merge.h"

#include "merged_runs.h"
#include "script_text.h"
#include "sweep_table.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

int MergeSweepTables(const TSweepArgs& a, const TSweepPlan& plan)
{
    TMergedRuns runs(plan);
    for (const std::string& path : *a.Merge) {
        std::ifstream in(path, std::ios::binary);
        const std::string error =
            in ? runs.Read(in, path) : ShownScriptText(path) + ": cannot read the table";
        // The first unreadable or rejected table ends the merge with 2, and nothing is written.
        if (!error.empty()) {
            std::cerr << "vivorazuv: " << error << '\n';
            return 2;
        }
    }
    std::string table = SweepHeader(plan, a.Names);
    int status = 0;
    for (int64_t k = 1; k <= plan.RunCount(); ++k) {
        if (const std::string* rows = runs.Rows(k)) {
            table += *rows;
        } else {
            // Each run without rows is reported, and the status stays 1 from the first such run
            // on.
            status = ReportFailedRun(k, runs.ShownError(k));
            table += FailedSweepRow(plan.Run(k), runs.Error(k));
        }
    }
    // A table that cannot be summarised is not the sweep's: nothing is written.
    std::optional<TSweepSummary> summary;
    if (a.Summary) {
        summary = SummariseSweepTable(table, plan.Axes.size());
        if (!summary->Error.empty())
            return WriteSweepSummary(a, *summary);
    }
    // The worse of the two statuses wins, so a failed run still gives 1 after a good write.
    status = std::max(status, WriteSweepTable(a, table));
    if (summary)
        status = std::max(status, WriteSweepSummary(a, *summary));
    return status;
}
