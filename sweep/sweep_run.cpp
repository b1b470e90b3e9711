#include "sweep_run.h"

#include "frame_watch.h"
#include "run_file_name.h"
#include "script_runner.h"
#include "simulation.h"
#include "sweep_table.h"

#include <functional>
#include <sstream>
#include <streambuf>
#include <utility>

namespace {

// Takes every byte and keeps none, so that the run sees its writes succeed.
class TDiscardBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

} // namespace

int PlaySweepRun(TSimulation& simulation, const TSweepPlan& plan, const TSweepRun& run, const std::string& path,
                 const TPlayedFile& played, std::string& rows, std::ostream& err, std::stop_token stop)
{
    // From before the sliders, so that the first frame's figures hold.
    simulation.WatchStatistics(true);
    int64_t lastRow = -1;
    const auto addRow = [&] {
        rows += SweepRow(run, simulation.Statistics());
        lastRow = simulation.FrameCount();
    };
    std::istringstream script(plan.Script(run));
    TDiscardBuffer discard;
    std::ostream out(&discard);
    int status = 0;
    {
        const TFrameWatch measured(simulation, [&] {
            if (plan.MeasureEvery > 0 && simulation.FrameCount() % plan.MeasureEvery == 0)
                addRow();
        });
        const TScriptFiles files{played, [&run](const std::string& name) { return RunFileName(name, run.Number); }};
        status = PlayScript(simulation, path, script, false, files, out, err, std::move(stop));
    }
    if (status == 0 && lastRow != simulation.FrameCount())
        addRow();
    simulation.WatchStatistics(false);
    return status;
}
