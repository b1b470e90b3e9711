/*
 * Runs the --sweep command: reads the options, reads the sweep file once through a digesting
 * stream, and refuses a file whose digest differs from --digest or that does not parse. It then
 * checks the output names and hands the plan to listing, a single run, merging or the whole sweep.
 * Usage and sweep errors return 2, with the message on standard error.
 */
#include "sweep_command.h"

#include "output_file.h"
#include "script_text.h"
#include "sweep_args.h"
#include "sweep_digest.h"
#include "sweep_list.h"
#include "sweep_merge.h"
#include "sweep_play.h"
#include "sweep_plan.h"

#include <fstream>
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view Usage = "usage: vivorazuv --sweep FILE [--jobs N] [--out TABLE] [--names plain|code]\n"
                                   "                       [--summary FILE]\n"
                                   "       vivorazuv --sweep FILE --list\n"
                                   "       vivorazuv --sweep FILE --run K [--digest D] [--out TABLE] [--names plain|code]\n"
                                   "       vivorazuv --sweep FILE --merge TABLE... [--out TABLE] [--names plain|code]\n"
                                   "                       [--summary FILE]\n";

} // namespace

int RunSweepCommand(const TSweepOptions& options, char* programName)
{
    TSweepArgs a;
    // A usage error prints the usage text after the message.
    if (const std::string error = ReadSweepArgs(options, a); !error.empty()) {
        std::cerr << "vivorazuv: " << error << '\n' << Usage;
        return 2;
    }
    // For the table --merge writes; a sweep's runs stop on signals of their own.
    RemoveTemporaryFileOnSignals();
    // Opened in binary mode, so the digest covers the file's bytes, line ends included.
    std::ifstream file(a.Path, std::ios::binary);
    if (!file) {
        std::cerr << "vivorazuv: " << ShownScriptText(a.Path) << ": cannot read the sweep\n";
        return 2;
    }
    // Read once, so that every run plays the bytes the digest is of.
    TDigestedInput digested(*file.rdbuf());
    std::istream in(&digested);
    const TSweepParse parsed = ParseSweep(in, a.Path);
    // Taken after parsing, so it covers exactly the bytes the parser read.
    const std::string digest = digested.Digest().Text();
    // A file edited since the list says so before whatever the edit broke.
    if (a.Digest && *a.Digest != digest) {
        std::cerr << "vivorazuv: " << ShownScriptText(a.Path) << " has changed since it was listed\n";
        return 2;
    }
    if (!parsed.Plan) {
        std::cerr << "vivorazuv: " << parsed.Error << '\n';
        return 2;
    }
    // Checked only once the sweep parses, so a bad sweep gives 2 before any output problem is
    // looked at.
    if (const int status = CheckSweepOut(a); status != 0)
        return status;
    // ReadSweepArgs lets at most one of --list, --run and --merge through, so the order of these
    // tests decides nothing.
    if (a.List)
        return ListSweepRuns(a, *parsed.Plan, digest, programName);
    if (a.Run)
        return PlayOneSweepRun(a, *parsed.Plan);
    if (a.Merge)
        return MergeSweepTables(a, *parsed.Plan);
    return PlayWholeSweep(a, *parsed.Plan);
}
