#include "sweep_command.h"

#include "output_file.h"
#include "run_pool.h"
#include "script_text.h"
#include "simulation.h"
#include "sweep_plan.h"
#include "sweep_run.h"
#include "sweep_runner.h"
#include "sweep_table.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>

namespace {

constexpr std::string_view Usage = "usage: vivorazuv --sweep FILE [--jobs N] [--out TABLE]\n"
                                   "       vivorazuv --sweep FILE --list\n"
                                   "       vivorazuv --sweep FILE --run K [--out TABLE]\n"
                                   "       vivorazuv --sweep FILE --merge TABLE... [--out TABLE]\n";

struct TSweepArgs {
    std::string Path;
    std::optional<int64_t> Jobs;
    std::optional<std::string> Out;
    bool List = false;
    std::optional<int64_t> Run;
    std::optional<std::vector<std::string>> Merge;
};

std::optional<int64_t> Count(std::string_view word)
{
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < 1)
        return std::nullopt;
    return value;
}

// What is wrong with the options, empty when nothing is.
std::string ReadArgs(const TSweepOptions& options, TSweepArgs& a)
{
    a.Path = options.Path;
    a.Out = options.Out;
    a.List = options.List;
    a.Merge = options.Merge;
    for (const auto& [name, text, count] :
         {std::tuple{"--jobs", &options.Jobs, &a.Jobs}, std::tuple{"--run", &options.Run, &a.Run}})
        if (*text) {
            *count = Count(**text);
            if (!*count)
                return std::string(name) + " takes a count of 1 or more, not " + ShownScriptText(**text);
        }
    if (a.Merge && a.Merge->empty())
        return "--merge takes the tables to merge";
    if (int(a.List) + int(a.Run.has_value()) + int(a.Merge.has_value()) > 1)
        return "--list, --run and --merge exclude one another";
    if (a.Jobs && (a.List || a.Run || a.Merge))
        return "--jobs goes with a whole sweep only";
    if (a.Out && a.List)
        return "--list writes to standard output only";
    return {};
}

// A word as a POSIX shell reads it back.
std::string ShellWord(std::string_view word)
{
    bool plain = !word.empty();
    for (const char c : word)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) ||
                          std::string_view("_-./+=:,@%").find(c) != std::string_view::npos);
    if (plain)
        return std::string(word);
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The table to --out, whole or not at all, or to standard output. Returns the status.
int WriteTable(const TSweepArgs& a, const std::string& table)
{
    if (a.Out) {
        if (const std::string error = WriteOutputFile(*a.Out, table); !error.empty()) {
            std::cerr << CannotWriteMessage(*a.Out, error) << '\n';
            return 1;
        }
        return 0;
    }
    std::cout << table << std::flush;
    if (!std::cout) {
        std::cerr << "vivorazuv: cannot write standard output\n";
        return 1;
    }
    return 0;
}

int ReportFailed(int64_t run, const std::string& error)
{
    std::cerr << "vivorazuv: run " << run << " failed: " << error << '\n';
    return 1;
}

int ListRuns(const TSweepArgs& a, const TSweepPlan& plan, char* programName)
{
    const std::string start = ShellWord(programName) + " --sweep " + ShellWord(a.Path) + " --run ";
    for (int64_t k = 1; k <= plan.RunCount(); ++k)
        std::cout << start << k << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}

// Run k played on a simulation of its own, whatever thread it is on; a failed run has the
// one row that marks it. Its messages go to `err`.
TRunResult PlayRun(const TSweepPlan& plan, const std::string& path, int64_t k, std::ostringstream& err)
{
    const TSweepRun run = plan.Run(k);
    TRunResult result;
    TSimulation simulation;
    result.Succeeded = PlaySweepRun(simulation, plan, run, path, result.Rows, err) == 0;
    if (!result.Succeeded) {
        result.Error = FirstErrorLine(err.str());
        result.Rows = FailedSweepRow(run, result.Error);
    }
    return result;
}

int RunOne(const TSweepArgs& a, const TSweepPlan& plan)
{
    if (*a.Run > plan.RunCount()) {
        std::cerr << "vivorazuv: " << ShownScriptText(a.Path) << " has runs 1 to " << plan.RunCount() << ", not "
                  << *a.Run << '\n';
        return 2;
    }
    std::ostringstream err;
    const TRunResult run = PlayRun(plan, a.Path, *a.Run, err);
    std::cerr << err.str();
    const int written = WriteTable(a, SweepHeader(plan) + run.Rows);
    return run.Succeeded ? written : 1;
}

int Merge(const TSweepArgs& a, const TSweepPlan& plan)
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
    std::string table = SweepHeader(plan);
    int status = 0;
    for (int64_t k = 1; k <= plan.RunCount(); ++k) {
        if (const auto it = rows.find(k); it == rows.end()) {
            status = ReportFailed(k, "no rows in the merged tables");
            table += FailedSweepRow(plan.Run(k), "no rows in the merged tables");
        } else {
            if (failed.contains(k))
                status = ReportFailed(k, failed[k]);
            table += it->second;
        }
    }
    return std::max(status, WriteTable(a, table));
}

int RunAll(const TSweepArgs& a, const TSweepPlan& plan)
{
    const std::string header = SweepHeader(plan);
    TSweepProgress progress(std::cerr, plan.RunCount(), ::isatty(STDERR_FILENO) == 1);
    int status = a.Out ? 0 : WriteTable(a, header);
    std::string table = header;
    RunPool(
        plan.RunCount(), a.Jobs.value_or(ProcessorCount()),
        [&](int64_t k) {
            std::ostringstream err;
            return PlayRun(plan, a.Path, k, err);
        },
        [&](const TRunResult& run) { progress.Ended(run); },
        [&](const TRunResult& run) {
            // A run that failed has its marked row; one that threw has it made here.
            const std::string rows = run.Rows.empty() ? FailedSweepRow(plan.Run(run.Run), run.Error) : run.Rows;
            if (!run.Succeeded)
                status = 1;
            // Standard output takes each run's rows once they are in order; a file waits
            // for the whole table.
            if (a.Out)
                table += rows;
            else if (WriteTable(a, rows) != 0)
                status = 1;
        });
    progress.Finish();
    if (a.Out && WriteTable(a, table) != 0)
        status = 1;
    return status;
}

} // namespace

int RunSweepCommand(const TSweepOptions& options, char* programName)
{
    TSweepArgs a;
    if (const std::string error = ReadArgs(options, a); !error.empty()) {
        std::cerr << "vivorazuv: " << error << '\n' << Usage;
        return 2;
    }
    // For the table written to --out.
    RemoveTemporaryFileOnSignals();
    std::ifstream in(a.Path, std::ios::binary);
    if (!in) {
        std::cerr << "vivorazuv: " << ShownScriptText(a.Path) << ": cannot read the sweep\n";
        return 2;
    }
    const TSweepParse parsed = ParseSweep(in, a.Path);
    if (!parsed.Plan) {
        std::cerr << "vivorazuv: " << parsed.Error << '\n';
        return 2;
    }
    if (a.List)
        return ListRuns(a, *parsed.Plan, programName);
    if (a.Run)
        return RunOne(a, *parsed.Plan);
    if (a.Merge)
        return Merge(a, *parsed.Plan);
    return RunAll(a, *parsed.Plan);
}
