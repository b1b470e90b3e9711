#pragma once

#include "sweep_options.h"
#include "sweep_summary.h"
#include "sweep_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options of a sweep, their counts read.
struct TSweepArgs {
    std::string Path;
    std::optional<int64_t> Jobs;
    std::optional<std::string> Out;
    bool List = false;
    std::optional<int64_t> Run;
    std::optional<std::vector<std::string>> Merge;
    std::optional<std::string> Summary;
    TSweepNames Names = TSweepNames::Code;
};

// What is wrong with the options, empty when nothing is.
std::string ReadSweepArgs(const TSweepOptions& options, TSweepArgs& a);

// The table to --out, whole or not at all, or to standard output. Returns the status.
int WriteSweepTable(const TSweepArgs& a, const std::string& table);

// The summary to --summary, whole or not at all; a summary of a table that is not the
// sweep's is said on standard error. Returns the status: 2 for such a table, 1 when the
// summary cannot be written.
int WriteSweepSummary(const TSweepArgs& a, const TSweepSummary& summary);

// Says on standard error that run `run` failed and why. Returns the status, 1.
int ReportFailedRun(int64_t run, const std::string& error);
