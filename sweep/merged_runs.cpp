#include "merged_runs.h"

#include "reporters.h"
#include "script_text.h"
#include "sweep_table.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace {

using TTraits = std::char_traits<char>;

// The lines of a table as they come, so that memory holds one line at a time.
class TTableLines final {
public:
    explicit TTableLines(std::istream& in) : in_(in) {}

    // The next line without its line end, and whether it had one; false at the end of the
    // table, when reading failed and when a line is longer than a row can be.
    bool Next(std::string& line, bool& ended)
    {
        line.clear();
        std::streambuf* buffer = in_.rdbuf();
        if (buffer == nullptr || !in_.good())
            return false;
        // The buffer reports a failed read by throwing.
        try {
            for (;;) {
                const TTraits::int_type c = buffer->sbumpc();
                if (c == TTraits::eof()) {
                    in_.setstate(std::ios::eofbit);
                    ended = false;
                    ++number_;
                    return !line.empty();
                }
                if (c == '\n') {
                    ended = true;
                    ++number_;
                    return true;
                }
                if (int64_t(line.size()) == TMergedRuns::MaxLineBytes) {
                    ++number_;
                    tooLong_ = true;
                    return false;
                }
                line += TTraits::to_char_type(c);
            }
        } catch (...) {
            in_.setstate(std::ios::badbit);
            return false;
        }
    }

    int64_t Number() const { return number_; }
    bool TooLong() const { return tooLong_; }
    bool Failed() const { return in_.bad(); }

private:
    std::istream& in_;
    int64_t number_ = 0;
    bool tooLong_ = false;
};

// The fields of a row: split at the commas outside quotes.
std::vector<std::string_view> Fields(std::string_view row)
{
    std::vector<std::string_view> fields;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] == '"')
            quoted = !quoted;
        else if (row[i] == ',' && !quoted) {
            fields.push_back(row.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(row.substr(start));
    return fields;
}

// The run a row's first field names, as the table writes it; 0 for none of the plan.
int64_t RunOf(std::string_view field, const TSweepPlan& plan)
{
    int64_t k = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), k);
    if (ec != std::errc() || end != field.data() + field.size() || field.front() == '0' || k < 1 ||
        k > plan.RunCount())
        return 0;
    return k;
}

std::string RunName(int64_t k)
{
    return "run " + std::to_string(k);
}

// Where a row's figures start: after the run, the seed and the varied values.
size_t FiguresAt(const TSweepPlan& plan)
{
    return 2 + plan.Axes.size();
}

// What is wrong with a row of `run` as the table writes rows, whatever the run's other
// rows: its bytes, its fields, the run's seed and values, the figures' form; empty when
// nothing is.
std::string FaultOfRow(std::string_view row, const std::vector<std::string_view>& fields, const TSweepPlan& plan,
                       const TSweepRun& run)
{
    for (const char c : row)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "the row holds the control byte " + ShownScriptText(std::string_view(&c, 1));
    const auto reporters = Reporters();
    const size_t figuresAt = FiguresAt(plan);
    if (const size_t expected = figuresAt + reporters.size() + 1; fields.size() != expected)
        return "the row has " + std::to_string(fields.size()) + " fields, not the table's " + std::to_string(expected);
    const std::string seed = run.Seed ? std::to_string(*run.Seed) : std::string();
    if (fields[1] != seed)
        return RunName(run.Number) + (run.Seed ? " has seed " + seed : std::string(" has no seed")) + ", not " +
               QuotedScriptText(fields[1]);
    for (size_t i = 0; i < plan.Axes.size(); ++i)
        if (const std::string value = std::to_string(run.Values[i]); fields[2 + i] != value)
            return RunName(run.Number) + " has " + plan.Axes[i].Name + " " + value + ", not " +
                   QuotedScriptText(fields[2 + i]);
    for (size_t i = 0; i < reporters.size(); ++i)
        if (!IsSweepFigure(fields[figuresAt + i], reporters[i].Decimals))
            return std::string(reporters[i].Name) + " " + QuotedScriptText(fields[figuresAt + i]) + " is not a figure";
    return {};
}

} // namespace

TMergedRuns::TMergedRuns(const TSweepPlan& plan)
    : plan_(plan), frames_(plan.RowFrames())
{
    for (const TSweepNames names : {TSweepNames::Code, TSweepNames::Plain}) {
        headers_.push_back(SweepHeader(plan, names));
        headers_.back().pop_back();
    }
}

void TMergedRuns::Fault(TRun& run, int64_t line, const std::string& what)
{
    if (run.Faulted)
        return;
    run.Faulted = true;
    run.Rows.clear();
    run.Rows.shrink_to_fit();
    run.Error = shownName_ + ":" + std::to_string(line) + ": " + what;
}

void TMergedRuns::StartRows(int64_t k, int64_t line)
{
    current_ = k;
    const auto [it, added] = runs_.try_emplace(k);
    TRun& run = it->second;
    if (added)
        run.Table = table_;
    else if (run.Table == table_)
        Fault(run, line,
              "a row of " + RunName(k) + " apart from its rows before, up to line " + std::to_string(run.Line));
    else
        Fault(run, line, RunName(k) + " has rows in " + tableNames_.at(run.Table) + " as well");
}

void TMergedRuns::AddRow(int64_t k, std::string_view row, bool ended, int64_t line)
{
    if (k != current_)
        StartRows(k, line);
    TRun& run = runs_[k];
    run.Line = line;
    if (run.Faulted)
        return;
    if (!ended)
        return Fault(run, line, "the row has no line end: it is cut short");
    const std::vector<std::string_view> fields = Fields(row);
    if (const std::string fault = FaultOfRow(row, fields, plan_, plan_.Run(k)); !fault.empty())
        return Fault(run, line, fault);
    if (run.Marked)
        return Fault(run, line, "a row after the row that marks " + RunName(k) + " failed");
    const std::string_view error = fields.back();
    if (!error.empty()) {
        const std::optional<std::string> text = ReadCsvText(error);
        if (!text || text->empty())
            return Fault(run, line, "the error " + QuotedScriptText(error) + " is not quoted as the table writes it");
        for (size_t i = FiguresAt(plan_); i + 1 < fields.size(); ++i)
            if (!fields[i].empty())
                return Fault(run, line, "the row of a failed run has figures");
        if (run.HasRows)
            return Fault(run, line, "a failed run's row after " + RunName(k) + "'s rows");
        run.Marked = true;
        run.Error = *text;
        return;
    }
    const std::string_view frameField = fields[FiguresAt(plan_)];
    if (frameField.empty())
        return Fault(run, line, "a row of figures without its frame");
    const std::optional<int64_t> next = run.HasRows ? frames_.After(run.Frame) : frames_.First();
    if (!next)
        return Fault(run, line, "a row after " + RunName(k) + "'s last frame, " + std::to_string(frames_.Last));
    int64_t frame = 0;
    if (std::from_chars(frameField.data(), frameField.data() + frameField.size(), frame).ec != std::errc() ||
        frame != *next)
        return Fault(run, line,
                     RunName(k) + " has its next row at frame " + std::to_string(*next) + ", not " +
                         QuotedScriptText(frameField));
    run.Frame = frame;
    run.HasRows = true;
    run.Rows += row;
    run.Rows += '\n';
}

std::string TMergedRuns::Read(std::istream& in, const std::string& name)
{
    ++table_;
    shownName_ = ShownScriptText(name);
    tableNames_[table_] = shownName_;
    TTableLines lines(in);
    current_ = 0;
    std::string line;
    bool ended = false;
    const auto tableFault = [&]() -> std::string {
        if (lines.Failed())
            return shownName_ + ": cannot read the table";
        if (lines.TooLong())
            return shownName_ + ":" + std::to_string(lines.Number()) + ": the line is longer than " +
                   std::to_string(MaxLineBytes >> 10) + " KiB";
        return {};
    };
    if (!lines.Next(line, ended))
        return tableFault();
    // The sliders named either way.
    const auto isHeader = [&](const auto& is) { return std::any_of(headers_.begin(), headers_.end(), is); };
    if (!ended && isHeader([&](const std::string& header) { return header.starts_with(line); }))
        return {};
    if (!ended || !isHeader([&](const std::string& header) { return header == line; }))
        return shownName_ + ": its header is not that of the sweep";
    while (lines.Next(line, ended)) {
        const std::string_view row = line;
        const size_t comma = row.find(',');
        const int64_t k = RunOf(row.substr(0, comma), plan_);
        // A row cut short before its run's number was whole may be of any run; the run's
        // own rows tell that they end early.
        if (!ended && comma == std::string_view::npos)
            continue;
        if (k == 0)
            return shownName_ + ":" + std::to_string(lines.Number()) + ": no row of a run of the sweep";
        AddRow(k, row, ended, lines.Number());
    }
    return tableFault();
}

const std::string* TMergedRuns::Rows(int64_t k) const
{
    const auto it = runs_.find(k);
    return it == runs_.end() || !Error(k).empty() ? nullptr : &it->second.Rows;
}

std::string TMergedRuns::Error(int64_t k) const
{
    const auto it = runs_.find(k);
    if (it == runs_.end())
        return "no rows in the merged tables";
    const TRun& run = it->second;
    // Cut short: known only once no table has more of it.
    if (!run.Faulted && !run.Marked && run.Frame != frames_.Last)
        return tableNames_.at(run.Table) + ":" + std::to_string(run.Line) + ": " + RunName(k) +
               "'s rows end at frame " + std::to_string(run.Frame) + ", before its last frame, " +
               std::to_string(frames_.Last);
    return run.Error;
}

std::string TMergedRuns::ShownError(int64_t k) const
{
    const auto it = runs_.find(k);
    // A failed run's error is the table's bytes; what the checks say is shown already.
    return it != runs_.end() && it->second.Marked && !it->second.Faulted ? ShownScriptText(it->second.Error) : Error(k);
}
