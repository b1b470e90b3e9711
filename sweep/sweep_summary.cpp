/*
 * Reads a sweep's CSV table back and summarises each figure over the seeds. SummariseSweepTable
 * checks the header, then splits each row into fields and validates the run, the seed, the varied
 * values and the error. It skips failed rows and groups the rest by their varied values and then
 * by frame, and each TFigure collects a figure's values and the text of its extremes. The summary
 * writes one line per combination and frame, with combinations in first-seen order and frames
 * ascending, and gives count, mean, sample deviation, minimum and maximum per figure.
 */
#include "sweep_summary.h"

#include "script_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace {

// Where a table's columns stand: run, seed, the varied sliders, frame and the other
// figures, error.
constexpr size_t FirstVaried = 2;

// One figure's values at one combination and frame. Min and Max are views into the table, so the
// table must outlive them; on a tie the first value seen is kept.
struct TFigure {
    std::vector<double> Values;
    std::string_view Min;
    std::string_view Max;
    double MinValue = 0;
    double MaxValue = 0;

    void Add(std::string_view text, double value)
    {
        if (Values.empty() || value < MinValue) {
            Min = text;
            MinValue = value;
        }
        if (Values.empty() || value > MaxValue) {
            Max = text;
            MaxValue = value;
        }
        Values.push_back(value);
    }
};

struct TFrameRows {
    // Counts every successful row at this frame, including rows whose figures are empty.
    int64_t Runs = 0;
    std::vector<TFigure> Figures;
};

struct TCombination {
    std::vector<std::string_view> Values;
    // A map, so each combination's frames come out in ascending order whatever order its rows came
    // in.
    std::map<int64_t, TFrameRows> Frames;
};

// A line's fields; only the last, the error, may hold commas, in quotes.
std::vector<std::string_view> Fields(std::string_view line, size_t count)
{
    // Splits at the first count - 1 commas, and the rest, commas and all, is the last field: count
    // 3 on 1,2,"a,b" gives 1, 2 and "a,b". With too few commas the result is empty.
    std::vector<std::string_view> fields;
    for (size_t i = 0; i + 1 < count; ++i) {
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos)
            return {};
        fields.push_back(line.substr(0, comma));
        line.remove_prefix(comma + 1);
    }
    fields.push_back(line);
    return fields;
}

// Empty, or in double quotes with its own quotes doubled.
bool IsErrorField(std::string_view field)
{
    // An empty error marks a run that succeeded.
    if (field.empty())
        return true;
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
        return false;
    field = field.substr(1, field.size() - 2);
    // Inside the quotes each quote must be followed by another, and the increment skips the pair:
    // "a""b" passes and "a"b" fails.
    for (size_t i = 0; i < field.size(); ++i)
        if (field[i] == '"' && (++i == field.size() || field[i] != '"'))
            return false;
    return true;
}

// Digits, a '-' before them allowed, and where `fraction` a '.' and digits after them:
// a figure as the table prints it, its whole part within 64 bits.
std::optional<double> Number(std::string_view text, bool fraction)
{
    constexpr size_t WholeDigits = 19;
    std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    const size_t point = digits.find('.');
    // A point where none is allowed fails, and so does a whole part longer than 19 digits; min
    // turns npos into the full length.
    if ((point != std::string_view::npos && !fraction) || std::min(point, digits.size()) > WholeDigits)
        return std::nullopt;
    // Both the whole part and the fraction must be non-empty digits, and with no point the
    // fraction is taken as "0": "5.", "-.5" and "1e3" fail, "-2.50" passes.
    for (const std::string_view part : {digits.substr(0, point),
                                        point == std::string_view::npos ? "0" : digits.substr(point + 1)})
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

// A run's number or a frame: digits alone, within 64 bits.
std::optional<int64_t> Count(std::string_view text)
{
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading '-', so the sign is refused here, as are trailing text and
    // overflow: "12" passes, "12a" and "-1" do not.
    if (text.empty() || text.front() == '-' || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void AppendFixed(std::string& out, double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
    std::string_view shown(text, size_t(end - text));
    // A mean of figures that are all 0 but for rounding is not negative.
    if (shown == "-0.000000")
        shown.remove_prefix(1);
    out += shown;
}

void AppendFigure(std::string& out, const TFigure& figure)
{
    const size_t n = figure.Values.size();
    // The count always appears. With no values, the "," before the mean and the ",,," after it
    // leave mean, deviation, minimum and maximum as four empty fields.
    out += "," + std::to_string(n) + ",";
    if (n == 0) {
        out += ",,,";
        return;
    }
    double sum = 0;
    for (const double v : figure.Values)
        sum += v;
    const double mean = sum / double(n);
    AppendFixed(out, mean);
    out += ",";
    // A sample deviation over n - 1, left empty for a single value. For 2 and 4 the mean is 3, the
    // squares sum to 2 and the deviation is sqrt(2), printed 1.414214.
    if (n > 1) {
        double squares = 0;
        for (const double v : figure.Values)
            squares += (v - mean) * (v - mean);
        AppendFixed(out, std::sqrt(squares / double(n - 1)));
    }
    out += ",";
    out += figure.Min;
    out += ",";
    out += figure.Max;
}

TSweepSummary Fault(std::string error)
{
    return {{}, std::move(error)};
}

} // namespace

TSweepSummary SummariseSweepTable(std::string_view table, size_t varied)
{
    const size_t headerEnd = table.find('\n');
    const std::string_view headerLine = table.substr(0, headerEnd);
    // The column count comes from the header's commas. Fields then splits each row into exactly
    // that many columns, and the last one takes any commas of a quoted error.
    const size_t columns = size_t(std::count(headerLine.begin(), headerLine.end(), ',')) + 1;
    const size_t frameColumn = FirstVaried + varied;
    const std::vector<std::string_view> header = Fields(headerLine, columns);
    // The size check comes before header[frameColumn] so that short-circuiting keeps the index in
    // range. A header with quotes is refused, because quotes would make the comma count wrong.
    if (headerEnd == std::string_view::npos || columns < frameColumn + 2 || header[0] != "run" ||
        header[1] != "seed" || header[frameColumn] != "frame" || header.back() != "error" ||
        headerLine.find('"') != std::string_view::npos)
        return Fault("its header is not that of a sweep's table");
    // Figures sit between frame and error: with 7 columns and 1 varied slider, frame is column 3,
    // the figures are 4 and 5, and figureCount is 2.
    const size_t figureCount = columns - frameColumn - 2;

    std::vector<TCombination> combinations;
    // Maps a row's varied values to its combination's index, so combinations keep the order of
    // their first rows.
    std::map<std::vector<std::string_view>, size_t> found;
    int64_t lineNumber = 1;
    for (size_t at = headerEnd + 1; at < table.size();) {
        ++lineNumber;
        const size_t end = table.find('\n', at);
        // Every row must end in a newline, the last one too.
        if (end == std::string_view::npos)
            return Fault("line " + std::to_string(lineNumber) + " has no line end");
        const std::string_view line = table.substr(at, end - at);
        at = end + 1;
        const std::vector<std::string_view> row = Fields(line, columns);
        // A row with too few commas splits into nothing and fails here as no row of a run.
        const std::optional<int64_t> run = row.empty() ? std::nullopt : Count(row[0]);
        if (!run || *run < 1)
            return Fault("line " + std::to_string(lineNumber) + " is no row of a run");
        const std::string where = "run " + std::string(row[0]) + ": ";
        // Only the last field, the error, may hold quotes.
        for (size_t i = 0; i + 1 < columns; ++i)
            if (row[i].find('"') != std::string_view::npos)
                return Fault(where + std::string(header[i]) + " is " + QuotedScriptText(row[i]) + ", not a number");
        if (!IsErrorField(row.back()))
            return Fault(where + "its error " + QuotedScriptText(row.back()) + " is not a quoted field");
        // An empty seed is allowed, for a sweep without seeds, but every varied value must be a
        // whole number.
        for (size_t i = 1; i < frameColumn; ++i)
            if (!(i == 1 && row[i].empty()) && !Number(row[i], false))
                return Fault(where + std::string(header[i]) + " is " + QuotedScriptText(row[i]) + ", not a whole number");
        // A failed run has no figures to give.
        if (!row.back().empty())
            continue;
        // The frame is checked only on successful rows, since failed ones were skipped above.
        const std::optional<int64_t> frame = Count(row[frameColumn]);
        if (!frame)
            return Fault(where + "frame is " + QuotedScriptText(row[frameColumn]) + ", not a whole number");

        const std::vector<std::string_view> values(row.begin() + FirstVaried, row.begin() + std::ptrdiff_t(frameColumn));
        // The keys are views into the table, like the figures' Min and Max.
        const auto [it, added] = found.try_emplace(values, combinations.size());
        if (added)
            combinations.push_back({values, {}});
        TFrameRows& rows = combinations[it->second].Frames[*frame];
        // After the first row at this frame the resize changes nothing.
        rows.Figures.resize(figureCount);
        ++rows.Runs;
        for (size_t f = 0; f < figureCount; ++f) {
            const std::string_view text = row[frameColumn + 1 + f];
            // An empty figure leaves this run out of that figure's n while it still counts in
            // Runs.
            if (text.empty())
                continue;
            const std::optional<double> value = Number(text, true);
            if (!value)
                return Fault(where + std::string(header[frameColumn + 1 + f]) + " is " + QuotedScriptText(text) +
                             ", not a number");
            rows.Figures[f].Add(text, *value);
        }
    }

    TSweepSummary summary;
    std::string& out = summary.Text;
    // The summary's header: the varied sliders' names, frame, runs, then five columns per figure.
    for (size_t i = FirstVaried; i < frameColumn; ++i)
        out += std::string(header[i]) + ",";
    out += "frame,runs";
    for (size_t f = 0; f < figureCount; ++f)
        for (const char* part : {"_n", "_mean", "_sd", "_min", "_max"})
            out += "," + std::string(header[frameColumn + 1 + f]) + part;
    out += "\n";
    for (const TCombination& combination : combinations)
        for (const auto& [frame, rows] : combination.Frames) {
            for (const std::string_view value : combination.Values)
                out += std::string(value) + ",";
            out += std::to_string(frame) + "," + std::to_string(rows.Runs);
            for (const TFigure& figure : rows.Figures)
                AppendFigure(out, figure);
            out += "\n";
        }
    return summary;
}
