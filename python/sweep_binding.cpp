// What Python's sweep() asks of the program: a sweep planned from its text as --sweep plans
// it, and its runs played as --run K plays them, so that any process that has the text can
// play any run. Python hands the runs out and puts the table together.
#include "reporters.h"
#include "script_lines.h"
#include "sweep_args.h"
#include "sweep_plan.h"
#include "sweep_run.h"
#include "sweep_runner.h"
#include "sweep_table.h"

#include <malloc.h>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

// A sweep read from its bytes, `path` naming it in messages.
class TPlannedSweep {
public:
    TPlannedSweep(const std::string& text, const std::string& path) : path_(path)
    {
        std::istringstream in(text);
        TSweepParse parsed = ParseSweep(in, path);
        if (!parsed.Plan)
            throw py::value_error(parsed.Error);
        plan_ = std::move(*parsed.Plan);
    }

    int64_t RunCount() const { return plan_.RunCount(); }
    std::string Header() const { return SweepHeader(plan_, TSweepNames::Code); }
    // The row that marks run k failed, for a run that no process gave an end.
    std::string FailedRow(int64_t k, const std::string& error) const
    {
        CheckRuns(k, k);
        return FailedSweepRow(plan_.Run(k), error);
    }

    // Runs first … last, each its rows as the table has them (a failed run its marked row)
    // and the first line of its error, empty for a run that succeeded. The files the body
    // writes are the runs' own, none of them the file `played` (empty: none), and a
    // relative name goes into `folder` (empty: the current folder).
    std::vector<std::pair<py::bytes, py::bytes>> Play(int64_t first, int64_t last, const std::string& played,
                                                      const std::string& folder) const
    {
        CheckRuns(first, last);
        std::vector<TRunResult> results;
        {
            const py::gil_scoped_release unlocked;
            const TPlayedFile playedFile = played.empty() ? TPlayedFile() : TPlayedFile(played);
            for (int64_t k = first; k <= last; ++k)
                results.push_back(PlayOne(playedFile, k, folder));
        }
        std::vector<std::pair<py::bytes, py::bytes>> runs;
        for (const TRunResult& result : results)
            runs.emplace_back(py::bytes(result.Rows), py::bytes(result.Error));
        return runs;
    }

private:
    void CheckRuns(int64_t first, int64_t last) const
    {
        if (first < 1 || last > RunCount() || first > last)
            throw py::value_error("the sweep has runs 1 to " + std::to_string(RunCount()) + ", not " +
                                  std::to_string(first) + " to " + std::to_string(last));
    }

    // A run that throws has failed, with what it threw as its error, as in the program's pool.
    TRunResult PlayOne(const TPlayedFile& played, int64_t k, const std::string& folder) const
    {
        std::ostringstream err;
        try {
            return PlaySweepRunAlone(plan_, path_, played, k, {}, err, folder);
        } catch (const std::exception& e) {
            TRunResult failed;
            failed.Error = e.what();
            failed.Rows = FailedSweepRow(plan_.Run(k), failed.Error);
            return failed;
        }
    }

    std::string path_;
    TSweepPlan plan_;
};

} // namespace

PYBIND11_MODULE(_sweep, m)
{
    m.doc() = "A sweep's plan and its runs, for vivorazuv.sweep().";
    py::class_<TPlannedSweep>(m, "PlannedSweep")
        .def(py::init<const std::string&, const std::string&>(), py::arg("text"), py::arg("path"))
        .def_property_readonly("run_count", &TPlannedSweep::RunCount)
        .def_property_readonly("header", [](const TPlannedSweep& s) { return py::bytes(s.Header()); })
        .def("failed_row", [](const TPlannedSweep& s, int64_t k, const std::string& error) {
            return py::bytes(s.FailedRow(k, error));
        })
        .def("play", &TPlannedSweep::Play, py::arg("first"), py::arg("last"), py::arg("played"),
             py::arg("folder"));
    m.def(
        "keep_freed_memory",
        [] {
            // Each run's pictures and cells are megabytes, which the allocator would map
            // anew for each run, or give back to the system at the top of the heap: the next
            // run would fault every page of its own in again, which costs more than a frame.
            return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1;
        },
        "Keeps the memory that runs free for the next runs: for a process that plays runs alone.");
    m.def("processor_count", &ProcessorCount, "The processors this process may run on, as --jobs counts them.");
    m.def("most_jobs", [] { return MostJobs(ProcessorCount()); }, "The most runs at once that --jobs takes.");
    m.def(
        "figure_decimals",
        [] {
            std::vector<std::pair<std::string, int>> figures;
            for (const TReporter& r : Reporters())
                figures.emplace_back(std::string(r.Name), r.Decimals);
            return figures;
        },
        "Each figure of the table by its name, with its decimals (0: a whole number).");
    m.attr("max_sweep_bytes") = TScriptLines::MaxScriptBytes;
}
