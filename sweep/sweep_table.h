#pragma once

#include "statistics.h"
#include "sweep_plan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A sweep's table is CSV: a header, then the rows of each run in the order of the runs.
// The columns are run, seed (empty without seeds), the varied sliders, the figures of the
// landscape as a series names them (frame first), and error: empty in a run's rows, and
// in the one row of a failed run the first line of its error, its figures left empty.
// What `--run K` writes is the same table with the rows of run K alone, so that tables of
// single runs are merged by taking their rows in the order of the runs.

// How the header names the varied sliders: as scripts do, or by the captions the window
// writes beside them ("Transportkosten C").
enum class TSweepNames { Code, Plain };

// The header, with its line end.
std::string SweepHeader(const TSweepPlan& plan, TSweepNames names);
// A row of run `run` with the figures, with its line end.
std::string SweepRow(const TSweepRun& run, const TLandscapeFigures& figures);
// The row that marks a failed run.
std::string FailedSweepRow(const TSweepRun& run, std::string_view error);

// A text as a quoted field: its quotes doubled, without line ends, and with an apostrophe
// before a text that a spreadsheet would take for a formula (=, +, -, @, a tab or a
// carriage return first, unless it is a plain number), so that opening the table runs
// nothing that a file name or a message brought in.
std::string CsvText(std::string_view text);
// The text of a field that CsvText wrote, or none where it is not one.
std::optional<std::string> ReadCsvText(std::string_view field);

// Whether a field is a figure as a row writes it: a whole number (no leading zero, no
// "-0") for `decimals` 0, else one with exactly that many decimals; or empty, where the
// figure does not hold.
bool IsSweepFigure(std::string_view field, int decimals);
