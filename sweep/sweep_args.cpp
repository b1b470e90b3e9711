/*
 * Turns the command line's option strings into TSweepArgs, refusing bad counts and options that do
 * not go together. It also writes a sweep's table and summary and reports failed runs, returning
 * the exit statuses the command hands back. ReadSweepArgs comes first, CheckSweepOut comes before
 * any run, and the writers come after the runs.
 */
#include "sweep_args.h"

#include "file_identity.h"
#include "output_file.h"
#include "script_text.h"
#include "sweep_digest.h"
#include "sweep_runner.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string_view>

namespace {

// A count must be the whole word as a decimal of 1 or more: "12x", " 3", "+3", "0" and a value
// past int64 all give nullopt.
std::optional<int64_t> Count(std::string_view word)
{
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < 1)
        return std::nullopt;
    return value;
}

// Returns 1 after saying why on standard error when WriteOutputFile reports a problem, else 0.
int WriteWhole(const std::string& path, const std::string& text)
{
    if (const std::string error = WriteOutputFile(path, text); !error.empty()) {
        std::cerr << CannotWriteMessage(path, error) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int64_t MostJobs(int64_t processors)
{
    // Four per processor, capped: 8 processors give 32, 300 give 1024.
    return std::min<int64_t>(4 * processors, 1024);
}

std::string ReadSweepArgs(const TSweepOptions& options, TSweepArgs& a)
{
    a.Path = options.Path;
    a.Out = options.Out;
    a.List = options.List;
    a.Merge = options.Merge;
    a.Summary = options.Summary;
    a.Digest = options.Digest;
    if (options.Jobs) {
        a.Jobs = Count(*options.Jobs);
        // A word that is not a count and a count over the cap get the same message: with 8
        // processors, --jobs 40 is refused as over 32.
        if (const int64_t most = MostJobs(ProcessorCount()); !a.Jobs || *a.Jobs > most)
            return "--jobs takes a count from 1 to " + std::to_string(most) + ", not " + ShownScriptText(*options.Jobs);
    }
    if (options.Run) {
        a.Run = Count(*options.Run);
        if (!a.Run)
            return "--run takes a count of 1 or more, not " + ShownScriptText(*options.Run);
    }
    if (a.Merge && a.Merge->empty())
        return "--merge takes the tables to merge";
    // Each mode counts 1, so --list with --run sums to 2 and is refused.
    if (int(a.List) + int(a.Run.has_value()) + int(a.Merge.has_value()) > 1)
        return "--list, --run and --merge exclude one another";
    if (a.Jobs && (a.List || a.Run || a.Merge))
        return "--jobs goes with a whole sweep only";
    if (a.Out && a.List)
        return "--list writes to standard output only";
    if (a.Summary && (a.List || a.Run))
        return "--summary goes with a whole sweep or --merge";
    // Equal names are caught by their text first; SameFile is asked about different names that may
    // reach one file.
    if (a.Summary && a.Out && (*a.Summary == *a.Out || SameFile(*a.Summary, *a.Out)))
        return "--summary and --out name the same file";
    if (options.Names) {
        if (*options.Names != "code" && *options.Names != "plain")
            return "--names takes plain or code, not " + ShownScriptText(*options.Names);
        if (a.List)
            return "--names goes with a table, which --list does not write";
        a.Names = *options.Names == "plain" ? TSweepNames::Plain : TSweepNames::Code;
    }
    if (a.Digest && !a.Run)
        return "--digest goes with --run only";
    if (a.Digest && !IsSweepDigest(*a.Digest))
        return "--digest takes the 16 hex digits that --list gives, not " + ShownScriptText(*a.Digest);
    return {};
}

int CheckSweepOut(const TSweepArgs& a)
{
    // --out is checked before --summary, and the first problem ends the check with 1, so the
    // second is not looked at.
    for (const std::optional<std::string>& out : {a.Out, a.Summary}) {
        if (!out)
            continue;
        // Written over, the sweep would be lost for its next run.
        const std::string error = SameFile(*out, a.Path) ? "it is the sweep file" : OutputFileProblem(*out);
        if (!error.empty()) {
            std::cerr << CannotWriteMessage(*out, error) << '\n';
            return 1;
        }
    }
    return 0;
}

int WriteSweepTable(const TSweepArgs& a, const std::string& table)
{
    if (a.Out)
        return WriteWhole(*a.Out, table);
    // Flushed before the stream is tested, so a write that fails only on the flush is still
    // reported as status 1.
    std::cout << table << std::flush;
    if (!std::cout) {
        std::cerr << "vivorazuv: cannot write standard output\n";
        return 1;
    }
    return 0;
}

int WriteSweepSummary(const TSweepArgs& a, const TSweepSummary& summary)
{
    // A summary that carries an error gives status 2, and the --summary file is not written.
    if (!summary.Error.empty()) {
        std::cerr << "vivorazuv: the table cannot be summarised: " << summary.Error << '\n';
        return 2;
    }
    return WriteWhole(*a.Summary, summary.Text);
}

int ReportFailedRun(int64_t run, const std::string& error)
{
    std::cerr << "vivorazuv: run " << run << " failed: " << error << '\n';
    return 1;
}
