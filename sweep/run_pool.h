#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

// Why a run has no end of its own although nothing went wrong in it.
enum class TRunStop {
    None,
    // The pool was stopped while it played: its function said so.
    CutShort,
    // The pool was stopped before it began.
    NotBegun,
};

// How a run of a sweep ended.
struct TRunResult {
    int64_t Run = 0;
    // Whether it played to its end.
    bool Succeeded = false;
    // Its rows of the table, each with its line end; a run that failed as a script has
    // the one row that marks it. Empty when it gave no table of the sweep.
    std::string Rows;
    // The first line of why it failed, or of why it has no rows.
    std::string Error;
    double Seconds = 0;
    TRunStop Stop = TRunStop::None;
};

using TRunFunction = std::function<TRunResult(int64_t k)>;
using TRunHandler = std::function<void(const TRunResult&)>;

// Plays runs 1 … count on `jobs` threads of the pool (never more threads than runs), each
// taking the next run that none has taken yet, and calls `run(k)` for it, on several
// threads at once. The pool sets each result's Run and Seconds. A run that throws has
// failed, with what it threw as its error.
//
// `progress` hears of each run as it ends, in whatever order; `finished` is handed each
// run in the order of the runs as soon as it and every run before it have ended. Both are
// called on the calling thread, one call at a time, and a run is heard by `progress`
// before it is handed to `finished`. A run that ends before an earlier one is held until
// it can be handed on, and no longer, so that what is held is what ended out of order.
// Returns when every run is handed on; an exception from either callback ends the pool,
// once the runs under way are done, and leaves RunPool.
//
// Once `stop` is asked, no run begins: the runs under way end when their functions return
// (which are to heed the same stop), and every run that never began is handed to
// `finished` in its place, marked NotBegun, without `progress` hearing of it.
void RunPool(int64_t count, int64_t jobs, std::stop_token stop, const TRunFunction& run, const TRunHandler& progress,
             const TRunHandler& finished);
