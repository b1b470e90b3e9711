#include "reporters.h"

#include <array>
#include <cassert>
#include <charconv>

namespace {

// A ratio's numerator times 10^18 stays far within it.
__extension__ using TWide = __int128;
__extension__ using TUWide = unsigned __int128;

template <typename T>
TStatValue Of(const std::optional<T>& figure)
{
    if (figure)
        return *figure;
    return std::monostate{};
}

template <size_t Kind>
TStatValue CountOf(const TLandscapeFigures& f)
{
    return f.Count[Kind];
}

template <size_t Product>
TStatValue MeanDistanceOf(const TLandscapeFigures& f)
{
    return Of(f.MeanDistance[Product]);
}

constexpr TReporter ReporterTable[] = {
    {"frame", [](const TLandscapeFigures& f) -> TStatValue { return f.Frame; }, 0},
    {"a", CountOf<0>, 0},
    {"b", CountOf<1>, 0},
    {"c", CountOf<2>, 0},
    {"empty", CountOf<NoProductKind>, 0},
    {"swaps", [](const TLandscapeFigures& f) { return Of(f.Swaps); }, 0},
    {"rent", [](const TLandscapeFigures& f) { return Of(f.Rent); }, 0},
    {"positive", [](const TLandscapeFigures& f) { return Of(f.Positive); }, 0},
    {"rings", [](const TLandscapeFigures& f) { return Of(f.Rings); }, 6},
    {"optimum", [](const TLandscapeFigures& f) { return Of(f.Optimum); }, 0},
    {"random", [](const TLandscapeFigures& f) { return Of(f.Random); }, 0},
    {"efficiency", [](const TLandscapeFigures& f) { return Of(f.Efficiency); }, 6},
    {"dist_a", MeanDistanceOf<0>, 2},
    {"dist_b", MeanDistanceOf<1>, 2},
    {"dist_c", MeanDistanceOf<2>, 2},
};

constexpr int MaxDecimals = 18;

void AppendUnsigned(std::string& out, uint64_t v)
{
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}

// Rounded half away from zero to the decimals, from the exact ratio; no sign on a zero.
void AppendFraction(std::string& out, const TFraction& f, int decimals)
{
    assert(f.Den > 0 && decimals >= 0 && decimals <= MaxDecimals);
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const TWide scaled = TWide{f.Num} * scale;
    TWide q = scaled / f.Den;
    const TWide r = scaled % f.Den;
    if (2 * (r < 0 ? -r : r) >= f.Den)
        q += scaled < 0 ? -1 : 1;
    if (q < 0)
        out += '-';
    const TUWide size = q < 0 ? -static_cast<TUWide>(q) : static_cast<TUWide>(q);
    // |Num / Den| < 2^63, so the whole part fits.
    AppendUnsigned(out, static_cast<uint64_t>(size / scale));
    if (decimals == 0)
        return;
    out += '.';
    const auto part = static_cast<uint64_t>(size % scale);
    const size_t start = out.size();
    AppendUnsigned(out, part);
    out.insert(start, static_cast<size_t>(decimals) - (out.size() - start), '0');
}

void AppendValue(std::string& out, const TStatValue& value, int decimals, std::string_view none)
{
    if (const auto* whole = std::get_if<int64_t>(&value)) {
        if (*whole < 0)
            out += '-';
        AppendUnsigned(out, *whole < 0 ? 0 - static_cast<uint64_t>(*whole) : static_cast<uint64_t>(*whole));
    } else if (const auto* ratio = std::get_if<TFraction>(&value)) {
        AppendFraction(out, *ratio, decimals);
    } else {
        out += none;
    }
}

} // namespace

std::span<const TReporter> Reporters()
{
    return ReporterTable;
}

std::string FormatStatValue(const TStatValue& value, int decimals)
{
    std::string out;
    AppendValue(out, value, decimals, "-");
    return out;
}

std::optional<double> RealStatValue(const TStatValue& value)
{
    if (const auto* whole = std::get_if<int64_t>(&value))
        return static_cast<double>(*whole);
    if (const auto* ratio = std::get_if<TFraction>(&value))
        return ratio->Real();
    return std::nullopt;
}

void AppendStatsLine(std::string& out, const TLandscapeFigures& figures)
{
    for (const TReporter& r : Reporters()) {
        if (&r != Reporters().data())
            out += ' ';
        out += r.Name;
        out += ' ';
        AppendValue(out, r.Value(figures), r.Decimals, "-");
    }
}

void AppendSeriesHeader(std::string& out)
{
    for (const TReporter& r : Reporters()) {
        if (&r != Reporters().data())
            out += ',';
        out += r.Name;
    }
}

void AppendSeriesRow(std::string& out, const TLandscapeFigures& figures)
{
    for (const TReporter& r : Reporters()) {
        if (&r != Reporters().data())
            out += ',';
        AppendValue(out, r.Value(figures), r.Decimals, "");
    }
}
