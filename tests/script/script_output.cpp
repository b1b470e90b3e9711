/*
 * Turns the text a script run writes to standard output into dump blocks and cell-table blocks,
 * and rejects any departure from their fixed layout. TReader splits the text into lines and hands
 * them out in order. ReadDump and ReadCells each consume one block through Expect, Number and
 * Next, ending at an "end" line. ParseOutput peeks at each next line to choose which of the two to
 * call, and every format fault raised through Fail names the last line read.
 */
#include "script_output.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace {

// Throws on an unknown name instead of returning a past-the-end index, so the TDump accessors
// never read outside their arrays.
template <size_t N>
size_t IndexOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        throw std::runtime_error("no such slider: " + std::string(name));
    return size_t(it - names.begin());
}

// Splits on single blanks only, so "a  b" gives "a", "", "b" and a line with no blank gives one
// word; the result is never empty, which lets Expect read words[0] unchecked.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const size_t blank = line.find(' ', start);
        words.push_back(line.substr(start, blank - start));
        if (blank == std::string::npos)
            return words;
        start = blank + 1;
    }
}

class TReader {
public:
    explicit TReader(const std::string& text)
    {
        // Empty text is accepted and yields no lines; otherwise the final line end guarantees the
        // last find below never returns npos.
        if (!text.empty() && text.back() != '\n')
            throw std::runtime_error("output does not end with a line end");
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            // Lines are stored without their line end; a CR before it would stay part of the line
            // and fail later checks.
            lines_.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }

    bool AtEnd() const { return next_ == lines_.size(); }
    const std::string& Peek() const { return lines_.at(next_); }

    const std::string& Next()
    {
        if (AtEnd())
            throw std::runtime_error("output ends inside a block");
        // After a read, next_ equals the 1-based number of the line just returned, which is what
        // Fail reports.
        return lines_[next_++];
    }

    // The words of the next line, which must be `keyword` and count words in all.
    std::vector<std::string> Expect(std::string_view keyword, size_t count)
    {
        const std::string& line = Next();
        std::vector<std::string> words = Split(line);
        // The exact word count lets callers index the result at fixed positions without further
        // checks.
        if (words[0] != keyword || words.size() != count)
            Fail("expected '" + std::string(keyword) + "' with " + std::to_string(count) + " words");
        return words;
    }

    [[noreturn]] void Fail(const std::string& what) const
    {
        // Before any line has been read next_ is 0 and no line text is shown.
        throw std::runtime_error("output line " + std::to_string(next_) + " '" +
                                 (next_ > 0 ? lines_[next_ - 1] : std::string()) + "': " + what);
    }

    template <typename T>
    T Number(const std::string& word) const
    {
        T value{};
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars takes no '+', no blanks and, for unsigned types, no '-'; the end check
        // rejects trailing text such as "12a", and out-of-range values fail through ec.
        if (word.empty() || ec != std::errc() || end != word.data() + word.size())
            Fail("'" + word + "' is not a number");
        return value;
    }

    size_t Position() const { return next_; }
    const std::string& Line(size_t i) const { return lines_[i]; }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

bool IsHexColour(const std::string& s)
{
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

// "name=value" with the expected name.
std::string Assignment(const TReader& in, const std::string& word, std::string_view name)
{
    // Only the prefix is checked: "SB_TRad=12" against SB_TRad returns "12", and the caller parses
    // the value.
    const std::string prefix = std::string(name) + "=";
    if (word.compare(0, prefix.size(), prefix) != 0)
        in.Fail("expected " + prefix);
    return word.substr(prefix.size());
}

TDump ReadDump(TReader& in)
{
    const size_t first = in.Position();
    TDump d;
    d.Frame = in.Number<int64_t>(in.Expect("frame", 2)[1]);
    d.Seed = in.Number<uint32_t>(in.Expect("seed", 2)[1]);
    d.Paused = in.Number<int32_t>(in.Expect("paused", 2)[1]);
    d.Background = in.Expect("background", 2)[1];
    if (!IsHexColour(d.Background))
        in.Fail("not RRGGBB");
    d.Repel = in.Number<int32_t>(in.Expect("repel", 2)[1]);
    const auto mouse = in.Expect("mouse", 3);
    d.MouseX = in.Number<int32_t>(mouse[1]);
    d.MouseY = in.Number<int32_t>(mouse[2]);

    // The keyword plus one name=value pair per slider, 17 in DumpSliderOrder.
    const auto sliders = in.Expect("sliders", 18);
    for (size_t i = 0; i < d.Sliders.size(); ++i)
        d.Sliders[i] = in.Number<int32_t>(Assignment(in, sliders[i + 1], DumpSliderOrder[i]));
    // The keyword, 17 labels in DumpLabelOrder, then one more pair named Label2 that lands at
    // index 17.
    const auto labels = in.Expect("labels", 19);
    for (size_t i = 0; i < d.Labels.size(); ++i)
        d.Labels[i] = Assignment(in, labels[i + 1], i < DumpLabelOrder.size() ? DumpLabelOrder[i] : "Label2");

    const auto count = in.Number<int32_t>(in.Expect("markets", 2)[1]);
    for (int32_t i = 0; i < count; ++i) {
        const auto m = in.Expect("market", 6);
        // Market lines must carry the numbers 0, 1, 2 … in order; a count of zero or less reads
        // none.
        if (in.Number<int32_t>(m[1]) != i)
            in.Fail("markets out of order");
        TMarketLine line;
        line.X = in.Number<int32_t>(m[2]);
        line.Y = in.Number<int32_t>(m[3]);
        char* end = nullptr;
        line.SpeedX = std::strtod(m[4].c_str(), &end);
        if (*end != '\0')
            in.Fail("bad speed");
        line.SpeedY = std::strtod(m[5].c_str(), &end);
        if (*end != '\0')
            in.Fail("bad speed");
        // The market line just read, kept whole for callers that compare raw text.
        line.Text = in.Line(in.Position() - 1);
        d.Markets.push_back(line);
    }

    const auto grid = in.Expect("grid", 3);
    d.Rows = in.Number<int32_t>(grid[1]);
    d.Cols = in.Number<int32_t>(grid[2]);
    for (int32_t r = 0; r < d.Rows; ++r) {
        const std::string& row = in.Next();
        // Each row must be exactly Cols characters, each one of A, B, C or '.'.
        if (row.size() != size_t(d.Cols) || row.find_first_not_of("ABC.") != std::string::npos)
            in.Fail("bad grid row");
        d.Grid.push_back(row);
    }
    in.Expect("end", 1);
    // Copies the block's raw lines from the frame line through end, inclusive.
    for (size_t i = first; i < in.Position(); ++i)
        d.Lines.push_back(in.Line(i));
    return d;
}

TCellTable ReadCells(TReader& in)
{
    TCellTable t;
    const auto head = in.Expect("cells", 3);
    t.Rows = in.Number<int32_t>(head[1]);
    t.Cols = in.Number<int32_t>(head[2]);
    // One line per cell in row-major order; a 2 × 3 table must list (0,0), (0,1), (0,2), (1,0),
    // (1,1), (1,2).
    for (int32_t r = 0; r < t.Rows; ++r) {
        for (int32_t c = 0; c < t.Cols; ++c) {
            const std::vector<std::string> w = Split(in.Next());
            if (w.size() != 7)
                in.Fail("expected 7 words");
            TCellLine line{in.Number<int32_t>(w[0]), in.Number<int32_t>(w[1]), in.Number<int32_t>(w[2]),
                           in.Number<int32_t>(w[3]), in.Number<int32_t>(w[4]), in.Number<int32_t>(w[5]), w[6]};
            if (line.R != r || line.C != c)
                in.Fail("cells not in row-major order");
            if (!IsHexColour(line.Fill))
                in.Fail("not RRGGBB");
            t.Lines.push_back(line);
        }
    }
    in.Expect("end", 1);
    return t;
}

} // namespace

int32_t TDump::Slider(std::string_view name) const
{
    return Sliders[IndexOf(DumpSliderOrder, name)];
}

const std::string& TDump::LabelOf(std::string_view slider) const
{
    // Labels share their index with DumpSliderOrder, so a slider's name finds its label; Label2
    // has no slider and is reached only through Label2().
    return Labels[IndexOf(DumpSliderOrder, slider)];
}

std::string TDump::GridText() const
{
    std::string text;
    // Rows are joined without separators, so cell (r, c) sits at r × Cols + c.
    for (const std::string& row : Grid)
        text += row;
    return text;
}

TScriptOutput ParseOutput(const std::string& text)
{
    TReader in(text);
    TScriptOutput out;
    while (!in.AtEnd()) {
        const std::string& line = in.Peek();
        // rfind at position 0 tests for a prefix; the trailing blank means a bare "frame" or
        // "cells" line starts no block.
        if (line.rfind("frame ", 0) == 0)
            out.Dumps.push_back(ReadDump(in));
        else if (line.rfind("cells ", 0) == 0)
            out.Cells.push_back(ReadCells(in));
        else
            throw std::runtime_error("output line '" + line + "' starts no block");
    }
    return out;
}

int32_t StateOfLetter(char letter)
{
    // Every character other than A, B or C, '.' included, maps to 99.
    switch (letter) {
    case 'A':
        return 0;
    case 'B':
        return 1;
    case 'C':
        return 2;
    default:
        return 99;
    }
}
