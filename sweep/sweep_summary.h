#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A sweep's figures over its seeds, as CSV: a row for each combination of the varied
// sliders and each frame its runs have rows at, the combinations in the order of the runs
// and each one's frames in their order. The columns are the varied sliders, named as the
// table names them; frame; runs, the runs with a row there (a failed run has none); and
// for every other figure its count of runs where it holds, mean, standard deviation,
// minimum and maximum, as figure_n, figure_mean, figure_sd, figure_min, figure_max.
// Means and deviations have 6 decimals; the deviation is the sample's (over n - 1), empty
// where fewer than two runs hold the figure; minimum and maximum stand as the table gives
// them; all four are empty where no run holds it.
struct TSweepSummary {
    std::string Text;
    // What is wrong with the table, empty when nothing is.
    std::string Error;
};

// `table` is a sweep's table, its header and its rows, each with its line end; `varied`
// is the number of sliders the sweep varies.
TSweepSummary SummariseSweepTable(std::string_view table, size_t varied);
