#pragma once

#include "sweep_plan.h"

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

// The runs of the tables being merged, each row held to the plan as it is read: the
// header exactly the sweep's; every line whole, with its line end, no control byte in it;
// the run's number as the table writes it, of a run of the plan; the seed and the slider
// values of that run; the figures as a row writes them; the frames those of the plan's
// rows, in order, up to the run's last; a run's rows together, in one table. A failed
// run's one marked row stands for it.
//
// A run whose rows fail a check is no result: its rows are dropped and it is failed with
// the check, its table and line. So is a run cut short. What belongs to no run of the
// plan is the table's fault, and so is a line longer than a row can be: such a table is
// not one of this sweep, and the merge takes none of it.
class TMergedRuns final {
public:
    // A line of a table holds at most this many bytes, its line end not counted; a row is
    // far shorter, even with a long error.
    static constexpr int64_t MaxLineBytes = int64_t(64) << 10;

    explicit TMergedRuns(const TSweepPlan& plan);

    // Adds the runs of the table read from `in`, named `name` in messages. Returns what
    // makes it no table of the sweep, empty when nothing does. An empty table, or one
    // cut short within its header, has no rows.
    std::string Read(std::istream& in, const std::string& name);

    // Run k's rows, each with its line end, when they are a result.
    const std::string* Rows(int64_t k) const;
    // Why run k is no result: the error of its marked row, the check its rows failed, or
    // that no table held it; empty for a result.
    std::string Error(int64_t k) const;
    // The same as a message shows it.
    std::string ShownError(int64_t k) const;

private:
    struct TRun {
        std::string Rows;
        std::string Error;
        // Its rows failed a check: the rest of them is passed over.
        bool Faulted = false;
        // A failed run's marked row came.
        bool Marked = false;
        // Of the row read last.
        int64_t Frame = 0;
        bool HasRows = false;
        int64_t Line = 0;
        // The table it came from, in the order of reading.
        int64_t Table = 0;
    };

    void Fault(TRun& run, int64_t line, const std::string& what);
    void StartRows(int64_t k, int64_t line);
    void AddRow(int64_t k, std::string_view row, bool ended, int64_t line);

    const TSweepPlan& plan_;
    TRowFrames frames_;
    // The sweep's header, its sliders named as scripts name them and by their captions.
    std::vector<std::string> headers_;
    std::map<int64_t, TRun> runs_;
    // The table being read: its number and name as messages show it, and the run whose
    // rows it is reading.
    int64_t table_ = 0;
    std::string shownName_;
    std::map<int64_t, std::string> tableNames_;
    int64_t current_ = 0;
};
