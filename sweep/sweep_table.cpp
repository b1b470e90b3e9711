#include "sweep_table.h"

#include "control_captions.h"
#include "control_names.h"
#include "reporters.h"

#include <charconv>

namespace {

std::string RowStart(const TSweepRun& run)
{
    std::string row = std::to_string(run.Number) + ",";
    if (run.Seed)
        row += std::to_string(*run.Seed);
    for (const int32_t value : run.Values)
        row += "," + std::to_string(value);
    return row + ",";
}

// A CSV field in double quotes, its own quotes doubled.
std::string Quoted(std::string_view text)
{
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        if (c != '\n' && c != '\r')
            field += c;
    }
    return field + "\"";
}

std::string Unquoted(std::string_view field)
{
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
        return std::string(field);
    std::string text;
    for (size_t i = 1; i + 1 < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"')
            ++i;
    }
    return text;
}

// The last field of a row: after the last comma outside quotes.
std::string_view LastField(std::string_view row)
{
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] == '"')
            quoted = !quoted;
        else if (row[i] == ',' && !quoted)
            start = i + 1;
    }
    return row.substr(start);
}

} // namespace

std::string SweepHeader(const TSweepPlan& plan, TSweepNames names)
{
    std::string header = "run,seed,";
    for (const TSweepAxis& axis : plan.Axes)
        header += (names == TSweepNames::Plain ? PlainSliderName(IndexOf(SliderNames, axis.Name)) : axis.Name) + ",";
    AppendSeriesHeader(header);
    return header + ",error\n";
}

std::string SweepRow(const TSweepRun& run, const TLandscapeFigures& figures)
{
    std::string row = RowStart(run);
    AppendSeriesRow(row, figures);
    return row + ",\n";
}

std::string FailedSweepRow(const TSweepRun& run, std::string_view error)
{
    return RowStart(run) + std::string(Reporters().size(), ',') + Quoted(error) + "\n";
}

TSweepRowsRead ReadSweepRows(std::string_view table, const TSweepPlan& plan, TSweepRows& rows)
{
    TSweepRowsRead read;
    std::string header = SweepHeader(plan, TSweepNames::Code);
    if (!table.starts_with(header))
        header = SweepHeader(plan, TSweepNames::Plain);
    if (!table.starts_with(header)) {
        read.Error = "its header is not that of the sweep";
        return read;
    }
    TSweepRows added;
    int64_t line = 1;
    int64_t lastRun = 0;
    for (size_t at = header.size(); at < table.size();) {
        ++line;
        const size_t end = table.find('\n', at);
        if (end == std::string_view::npos) {
            read.Error = "line " + std::to_string(line) + " has no line end";
            return read;
        }
        const std::string_view row = table.substr(at, end - at);
        at = end + 1;
        int64_t run = 0;
        const auto [next, ec] = std::from_chars(row.data(), row.data() + row.size(), run);
        if (ec != std::errc() || next == row.data() + row.size() || *next != ',' || run < 1 ||
            run > plan.RunCount()) {
            read.Error = "line " + std::to_string(line) + " is no row of a run of the sweep";
            return read;
        }
        // A run's rows stand together, in one table.
        if (rows.contains(run) || (run != lastRun && added.contains(run))) {
            read.Error = "run " + std::to_string(run) + " has rows twice";
            return read;
        }
        lastRun = run;
        added[run] += std::string(row) + "\n";
        if (const std::string_view error = LastField(row); !error.empty())
            read.Failed[run] = Unquoted(error);
    }
    rows.merge(added);
    return read;
}
