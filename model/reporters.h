#pragma once

#include "statistics.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// A reporter's value: none where the figure does not hold, a whole number, or a ratio.
using TStatValue = std::variant<std::monostate, int64_t, TFraction>;

// One figure of the landscape as it is named, computed from a frame's figures and printed.
struct TReporter {
    // The name scripts and tables use.
    std::string_view Name;
    TStatValue (*Value)(const TLandscapeFigures& figures);
    // Of a ratio, rounded half away from zero; whole numbers print as they are.
    int Decimals;
    // What a reader sees: the German caption, the unit (empty for a count or a ratio), and
    // two sentences, what the figure measures and how it is computed.
    std::string_view Caption;
    std::string_view Unit;
    std::string_view Explanation;
};

// The reporters in the order they are printed and charted. A new statistic is a row here
// (and, if no figure holds it yet, a field of TLandscapeFigures).
std::span<const TReporter> Reporters();

// The reporter of that name; null for an unknown one.
const TReporter* ReporterNamed(std::string_view name);

// The value as the reporter's row prints it; "-" for none.
std::string FormatStatValue(const TStatValue& value, int decimals);
// For charts: the value as a real number, none where it does not hold.
std::optional<double> RealStatValue(const TStatValue& value);

// "frame 300 a 845 b 877 …": every reporter's name and value, separated by single blanks.
void AppendStatsLine(std::string& out, const TLandscapeFigures& figures);
// A CSV over the frames: the header names the reporters, each row gives their values in
// the same order and form, a value that does not hold left empty. Neither ends in a newline.
void AppendSeriesHeader(std::string& out);
void AppendSeriesRow(std::string& out, const TLandscapeFigures& figures);

inline std::string StatsLine(const TLandscapeFigures& figures)
{
    std::string out;
    AppendStatsLine(out, figures);
    return out;
}
