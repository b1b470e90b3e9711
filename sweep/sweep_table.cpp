#include "sweep_table.h"

#include "reporters.h"

#include <algorithm>
#include <charconv>
#include <optional>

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

// Whether a spreadsheet would take the text for a formula: a plain number it takes for a
// number.
bool IsFormula(std::string_view text)
{
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos)
        return false;
    if (text.front() != '-' || text.size() == 1)
        return true;
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(1, point - 1);
    const std::string_view part = point == std::string_view::npos ? "0" : text.substr(point + 1);
    const auto digits = [](std::string_view d) {
        return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return !(digits(whole) && digits(part));
}

// Whether the text takes an apostrophe before it: a formula, or a formula after
// apostrophes, which would read back as one less.
bool TakesApostrophe(std::string_view text)
{
    return IsFormula(text.substr(std::min(text.find_first_not_of('\''), text.size())));
}

// A quoted field's bytes, or none where it is not quoted as CsvText quotes.
std::optional<std::string> Unquoted(std::string_view field)
{
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
        return std::nullopt;
    std::string text;
    for (size_t i = 1; i + 1 < field.size(); ++i) {
        if (field[i] == '"' && (i + 2 == field.size() || field[++i] != '"'))
            return std::nullopt;
        text += field[i];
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

std::string SweepHeader(const TSweepPlan& plan)
{
    std::string header = "run,seed,";
    for (const TSweepAxis& axis : plan.Axes)
        header += axis.Name + ",";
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
    return RowStart(run) + std::string(Reporters().size(), ',') + CsvText(error) + "\n";
}

std::string CsvText(std::string_view text)
{
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        if (c != '\n' && c != '\r')
            field += c;
    }
    if (TakesApostrophe(std::string_view(field).substr(1)))
        field.insert(1, "'");
    return field + "\"";
}

std::optional<std::string> ReadCsvText(std::string_view field)
{
    std::optional<std::string> text = Unquoted(field);
    if (text && text->starts_with('\'') && TakesApostrophe(std::string_view(*text).substr(1)))
        text->erase(0, 1);
    return text;
}

TSweepRowsRead ReadSweepRows(std::string_view table, const TSweepPlan& plan, TSweepRows& rows)
{
    TSweepRowsRead read;
    const std::string header = SweepHeader(plan);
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
            read.Failed[run] = ReadCsvText(error).value_or(std::string(error));
    }
    rows.merge(added);
    return read;
}
