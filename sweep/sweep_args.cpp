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

std::optional<int64_t> Count(std::string_view word)
{
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < 1)
        return std::nullopt;
    return value;
}

} // namespace

int64_t MostJobs(int64_t processors)
{
    return std::min<int64_t>(4 * processors, 1024);
}

std::string ReadSweepArgs(const TSweepOptions& options, TSweepArgs& a)
{
    a.Path = options.Path;
    a.Out = options.Out;
    a.List = options.List;
    a.Merge = options.Merge;
    a.Digest = options.Digest;
    if (options.Jobs) {
        a.Jobs = Count(*options.Jobs);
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
    if (int(a.List) + int(a.Run.has_value()) + int(a.Merge.has_value()) > 1)
        return "--list, --run and --merge exclude one another";
    if (a.Jobs && (a.List || a.Run || a.Merge))
        return "--jobs goes with a whole sweep only";
    if (a.Out && a.List)
        return "--list writes to standard output only";
    if (a.Digest && !a.Run)
        return "--digest goes with --run only";
    if (a.Digest && !IsSweepDigest(*a.Digest))
        return "--digest takes the 16 hex digits that --list gives, not " + ShownScriptText(*a.Digest);
    return {};
}

int CheckSweepOut(const TSweepArgs& a)
{
    if (!a.Out)
        return 0;
    // Written over, the sweep would be lost for its next run.
    const std::string error = SameFile(*a.Out, a.Path) ? "it is the sweep file" : OutputFileProblem(*a.Out);
    if (error.empty())
        return 0;
    std::cerr << CannotWriteMessage(*a.Out, error) << '\n';
    return 1;
}

int WriteSweepTable(const TSweepArgs& a, const std::string& table)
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

int ReportFailedRun(int64_t run, const std::string& error)
{
    std::cerr << "vivorazuv: run " << run << " failed: " << error << '\n';
    return 1;
}
