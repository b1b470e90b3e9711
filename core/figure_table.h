#pragma once

#include "statistics.h"

#include <string>

// The figures of one frame as a table to paste into a spreadsheet: a line of the figures'
// names and a line of their values, the columns separated by tabs, in the order and the
// form of a `stats` line ("-" where a figure does not hold). Each line ends in a newline.
std::string FigureTable(const TLandscapeFigures& figures);
