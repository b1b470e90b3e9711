#include "sweep_merge.h"

#include "merged_runs.h"
#include "script_text.h"
#include "sweep_table.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

int MergeSweepTables(const TSweepArgs& a, const TSweepPlan& plan)
{
    TMergedRuns runs(plan);
    for (const std::string& path : *a.Merge) {
        std::ifstream in(path, std::ios::binary);
        const std::string error =
            in ? runs.Read(in, path) : ShownScriptText(path) + ": cannot read the table";
        if (!error.empty()) {
            std::cerr << "vivorazuv: " << error << '\n';
            return 2;
        }
    }
    std::string table = SweepHeader(plan);
    int status = 0;
    for (int64_t k = 1; k <= plan.RunCount(); ++k) {
        if (const std::string* rows = runs.Rows(k)) {
            table += *rows;
        } else {
            status = ReportFailedRun(k, runs.ShownError(k));
            table += FailedSweepRow(plan.Run(k), runs.Error(k));
        }
    }
    return std::max(status, WriteSweepTable(a, table));
}
