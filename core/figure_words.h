#pragma once

#include "reporters.h"

#include <string>

// A figure as a reader sees it beside its number, in every view alike.

// The figure's caption, and its unit after a comma where it has one.
std::string CaptionWithUnit(const TReporter& reporter);
// The explanation, and for a figure that can be missing, what the dash means.
std::string FigureToolTip(const TReporter& reporter);
