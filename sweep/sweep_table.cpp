/*
 * Builds and checks a sweep's CSV table. SweepHeader names the columns, and SweepRow and
 * FailedSweepRow each write one run's line, both starting from RowStart so their fields line up
 * under the header. A failed run gets empty figure fields and a quoted error. Text fields pass
 * through CsvText, which ReadCsvText undoes, and IsSweepFigure checks a figure field against the
 * form a row writes.
 */
#include "sweep_table.h"

#include "control_captions.h"
#include "control_names.h"
#include "reporters.h"

#include <algorithm>
#include <optional>

namespace {

// Writes the run number, the seed or nothing, and each slider value, each followed by a comma so
// the next field starts right after. Run 3 with seed 7 and values 10 and 20 gives "3,7,10,20,",
// and without a seed "3,,10,20,".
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
    // Past a leading minus, the text is a formula unless the rest is digits, with at most one
    // point and digits on both sides of it: "-12" and "-1.5" count as numbers, while "-", "-.5",
    // "-1." and "-1e3" count as formulas.
    if (text.front() != '-' || text.size() == 1)
        return true;
    const size_t point = text.find('.');
    // With no point, point - 1 wraps to the largest size, so whole runs to the end and part is
    // taken as "0".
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
    // Leading apostrophes are skipped before the check, so "'=A1" takes one more and is written
    // "''=A1". A text of apostrophes alone clamps to its end and checks the empty text, which
    // takes none.
    return IsFormula(text.substr(std::min(text.find_first_not_of('\''), text.size())));
}

// A quoted field's bytes, or none where it is not quoted as CsvText quotes.
std::optional<std::string> Unquoted(std::string_view field)
{
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
        return std::nullopt;
    std::string text;
    for (size_t i = 1; i + 1 < field.size(); ++i) {
        // An inner quote must be doubled: the ++i skips the second quote of the pair. A lone
        // quote, or one just before the closing quote, gives none. A field holding a, two quotes,
        // b inside its outer quotes reads as a"b.
        if (field[i] == '"' && (i + 2 == field.size() || field[++i] != '"'))
            return std::nullopt;
        text += field[i];
    }
    return text;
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
    // RowStart already ends in a comma, so N more commas leave N empty figure fields before the
    // error. With 3 reporters the row ends in four commas and then the quoted error.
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
    // The check sees the text after the opening quote, with its quotes already doubled and its
    // line ends dropped, and the apostrophe goes right after that quote. "=1+1" gains one, "-5"
    // stays as it is.
    if (TakesApostrophe(std::string_view(field).substr(1)))
        field.insert(1, "'");
    return field + "\"";
}

std::optional<std::string> ReadCsvText(std::string_view field)
{
    std::optional<std::string> text = Unquoted(field);
    // Only one apostrophe is dropped, and only where the rest would take one, so "'abc", which
    // CsvText writes unchanged, reads back with its apostrophe.
    if (text && text->starts_with('\'') && TakesApostrophe(std::string_view(*text).substr(1)))
        text->erase(0, 1);
    return text;
}

bool IsSweepFigure(std::string_view field, int decimals)
{
    if (field.empty())
        return true;
    const bool negative = field.front() == '-';
    if (negative)
        field.remove_prefix(1);
    // The last decimals + 1 characters form the decimal part: for decimals 2, "12.34" splits into
    // "12" and ".34". A field shorter than that leaves whole empty and fails.
    const size_t point = decimals > 0 ? field.size() - std::min(field.size(), size_t(decimals) + 1) : field.size();
    const std::string_view whole = field.substr(0, point);
    const std::string_view part = field.substr(point);
    const auto digits = [](std::string_view d) { return d.find_first_not_of("0123456789") == std::string_view::npos; };
    if (whole.empty() || !digits(whole) || (whole.size() > 1 && whole.front() == '0'))
        return false;
    if (decimals > 0 && (part.size() != size_t(decimals) + 1 || part.front() != '.' || !digits(part.substr(1))))
        return false;
    // No sign on a zero.
    return !negative || field.find_first_not_of("0.") != std::string_view::npos;
}
