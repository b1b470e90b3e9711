#include "sweep_merge.h"

#include "script_text.h"
#include "sweep_table.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

int MergeSweepTables(const TSweepArgs& a, const TSweepPlan& plan)
{
    TSweepRows rows;
    std::map<int64_t, std::string> failed;
    for (const std::string& path : *a.Merge) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        if (in)
            text << in.rdbuf();
        const std::string table = text.str();
        if (!in || in.bad()) {
            std::cerr << "vivorazuv: " << ShownScriptText(path) << ": cannot read the table\n";
            return 2;
        }
        const TSweepRowsRead read = ReadSweepRows(table, plan, rows);
        if (!read.Error.empty()) {
            std::cerr << "vivorazuv: " << ShownScriptText(path) << ": " << read.Error << '\n';
            return 2;
        }
        failed.insert(read.Failed.begin(), read.Failed.end());
    }
    std::string table = SweepHeader(plan, a.Names);
    int status = 0;
    for (int64_t k = 1; k <= plan.RunCount(); ++k) {
        if (const auto it = rows.find(k); it == rows.end()) {
            status = ReportFailedRun(k, "no rows in the merged tables");
            table += FailedSweepRow(plan.Run(k), "no rows in the merged tables");
        } else {
            if (failed.contains(k))
                status = ReportFailedRun(k, failed[k]);
            table += it->second;
        }
    }
    // A table that cannot be summarised is not the sweep's: nothing is written.
    std::optional<TSweepSummary> summary;
    if (a.Summary) {
        summary = SummariseSweepTable(table, plan.Axes.size());
        if (!summary->Error.empty())
            return WriteSweepSummary(a, *summary);
    }
    status = std::max(status, WriteSweepTable(a, table));
    if (summary)
        status = std::max(status, WriteSweepSummary(a, *summary));
    return status;
}
