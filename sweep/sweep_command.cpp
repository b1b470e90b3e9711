#include "sweep_command.h"

#include "output_file.h"
#include "script_text.h"
#include "sweep_args.h"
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
                                   "       vivorazuv --sweep FILE --run K [--out TABLE] [--names plain|code]\n"
                                   "       vivorazuv --sweep FILE --merge TABLE... [--out TABLE] [--names plain|code]\n"
                                   "                       [--summary FILE]\n";

} // namespace

int RunSweepCommand(const TSweepOptions& options, char* programName)
{
    TSweepArgs a;
    if (const std::string error = ReadSweepArgs(options, a); !error.empty()) {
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
        return ListSweepRuns(a, *parsed.Plan, programName);
    if (a.Run)
        return PlayOneSweepRun(a, *parsed.Plan);
    if (a.Merge)
        return MergeSweepTables(a, *parsed.Plan);
    return PlayWholeSweep(a, *parsed.Plan);
}
