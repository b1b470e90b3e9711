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
    std::optional<std::string> Digest;
};

// The most runs at once that --jobs takes: four for each processor, at most 1024.
int64_t MostJobs(int64_t processors);

// What is wrong with the options, empty when nothing is.
std::string ReadSweepArgs(const TSweepOptions& options, TSweepArgs& a);

// Says on standard error why --out or --summary cannot be written, before any run has
// spent its time on a table that would be lost: a name that is empty, a folder, in a
// folder that is missing, or the sweep file itself by any name. Returns the status: 1, or 0 when nothing
// is known to keep the table from being written.
int CheckSweepOut(const TSweepArgs& a);

// The table to --out, whole or not at all, or to standard output. Returns the status.
int WriteSweepTable(const TSweepArgs& a, const std::string& table);

// The summary to --summary, whole or not at all; a summary of a table that is not the
// sweep's is said on standard error. Returns the status: 2 for such a table, 1 when the
// summary cannot be written.
int WriteSweepSummary(const TSweepArgs& a, const TSweepSummary& summary);

// Says on standard error that run `run` failed and why. Returns the status, 1.
int ReportFailedRun(int64_t run, const std::string& error);
