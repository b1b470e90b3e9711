#include "sweep_run.h"

#include "facsSteer.h"
#include "script_runner.h"
#include "sweep_table.h"

#include <sstream>
#include <streambuf>

namespace {

// Takes every byte and keeps none, so that the run sees its writes succeed.
class TDiscardBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

} // namespace

int PlaySweepRun(TVivoRazuv& window, const TSweepPlan& plan, const TSweepRun& run, const std::string& path,
                 std::string& rows, std::ostream& err)
{
    // From before the seed and the sliders, so that the first frame's figures hold.
    window.WatchStatistics(true);
    int64_t lastRow = -1;
    const auto addRow = [&] {
        rows += SweepRow(run, window.Statistics());
        lastRow = window.FrameCount();
    };
    const QMetaObject::Connection measure = QObject::connect(&window, &TVivoRazuv::FrameRan, [&] {
        if (plan.MeasureEvery > 0 && window.FrameCount() % plan.MeasureEvery == 0)
            addRow();
    });
    std::istringstream script(plan.Script(run));
    TDiscardBuffer discard;
    std::ostream out(&discard);
    const int status = PlayScript(window, path, script, false, out, err);
    QObject::disconnect(measure);
    if (status == 0 && lastRow != window.FrameCount())
        addRow();
    window.WatchStatistics(false);
    return status;
}
