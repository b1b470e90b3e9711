/*
 * Keeps a constant table of named reporters, each turning TLandscapeFigures into a TStatValue (a
 * whole number, an exact fraction or nothing) with its decimals and German caption, unit and
 * explanation, and formats such values as text. Reporters and ReporterNamed expose the table, and
 * FormatStatValue and RealStatValue convert a single value. AppendStatsLine writes space-separated
 * name and value pairs, while AppendSeriesHeader and AppendSeriesRow write comma-separated names
 * and values in the same table order, so a header and its rows line up. A missing value prints as
 * "-" in a line and as an empty field in a series row.
 */
#include "reporters.h"

#include <array>
#include <cassert>
#include <charconv>

namespace {

// A ratio's numerator times 10^18 stays far within it.
__extension__ using TWide = __int128;
// Holds a quotient's magnitude, so that negating even the most negative quotient cannot overflow.
__extension__ using TUWide = unsigned __int128;

// An absent figure becomes std::monostate, which the formatters print as their placeholder text.
template <typename T>
TStatValue Of(const std::optional<T>& figure)
{
    if (figure)
        return *figure;
    return std::monostate{};
}

// One instance per count slot, so each table row refers to its own function for its Kind.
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

// Each row: name, value, decimals; caption, unit, explanation.
constexpr TReporter ReporterTable[] = {
    {"frame", [](const TLandscapeFigures& f) -> TStatValue { return f.Frame; }, 0, "Bild", "",
     "Die Bilder, die seit dem Start gelaufen sind. Jedes Bild – Märkte bewegen, Parzellen malen, "
     "Land tauschen – zählt eins dazu."},
    {"a", CountOf<0>, 0, "Parzellen Gelb", "",
     "Wie viele Parzellen Gelb tragen, gezählt nach dem Tausch des letzten Bildes. Der Tausch "
     "vertauscht nur, darum ändert erst eine neue Landschaft („Anzahl … in %“) die Zahl."},
    {"b", CountOf<1>, 0, "Parzellen Grün", "",
     "Wie viele Parzellen Grün tragen, gezählt nach dem Tausch des letzten Bildes. Der Tausch "
     "vertauscht nur, darum ändert erst eine neue Landschaft („Anzahl … in %“) die Zahl."},
    {"c", CountOf<2>, 0, "Parzellen Weiss", "",
     "Wie viele Parzellen Weiss tragen, gezählt nach dem Tausch des letzten Bildes. Der Tausch "
     "vertauscht nur, darum ändert erst eine neue Landschaft („Anzahl … in %“) die Zahl."},
    {"empty", CountOf<NoProductKind>, 0, "Parzellen ohne Anbau", "",
     "Wie viele Parzellen kein Produkt tragen, gezählt wie die Produkte. Eine neue Landschaft gibt "
     "jeder Parzelle ein Produkt mit den Wahrscheinlichkeiten „Anzahl … in %“, die übrigen bleiben leer."},
    {"swaps", [](const TLandscapeFigures& f) { return Of(f.Swaps); }, 0, "Tausche im letzten Bild", "",
     "Wie viele Parzellen im Tausch des letzten Bildes ein anderes Produkt bekommen haben. Verglichen "
     "wird jede Parzelle vor und nach dem Tausch, ein Tausch zweier Parzellen zählt also zweimal."},
    {"rent", [](const TLandscapeFigures& f) { return Of(f.Rent); }, 0, "Lagerrente gesamt", "GE",
     "Die Lagerrente aller Parzellen zusammen, in Geldeinheiten (GE). Jede Parzelle erzielt mit ihrem "
     "Produkt (Marktpreis − Erzeugungskosten) × Anbauertrag − Distanz × Anbauertrag × Transportkosten, "
     "genau gerechnet, ohne Anbau 0."},
    {"positive", [](const TLandscapeFigures& f) { return Of(f.Positive); }, 0, "Parzellen mit Gewinn", "",
     "Wie viele Parzellen mit ihrem Produkt mehr als 0 GE Lagerrente erzielen. Die Rente jeder "
     "Parzelle wird wie bei „Lagerrente gesamt“ genau gerechnet."},
    {"rings", [](const TLandscapeFigures& f) { return Of(f.Rings); }, 6, "Ringordnung", "",
     "Der Anteil der Parzellen, die das Produkt tragen, das in ihrer Distanz die höchste Lagerrente "
     "bietet (bei Gleichstand das erste von Gelb, Grün, Weiss); 1 heißt, jedes Produkt füllt seinen "
     "Ring, so weit seine Parzellen reichen. Geteilt wird durch das Höchste, was möglich ist: für jedes "
     "Produkt die Parzellen seines Rings oder seine eigenen, was weniger ist."},
    {"optimum", [](const TLandscapeFigures& f) { return Of(f.Optimum); }, 0, "Lagerrente im Optimum", "GE",
     "Die höchste Lagerrente gesamt, die eine Verteilung derselben Parzellenzahlen bei denselben "
     "Distanzen erzielen kann. Die nächsten Parzellen gehen an das Produkt mit dem größten Anbauertrag × "
     "Transportkosten, die nächsten übrigen an das folgende und so fort, die leeren zuletzt "
     "(Umordnungsungleichung)."},
    {"random", [](const TLandscapeFigures& f) { return Of(f.Random); }, 0,
     "Lagerrente zufällig verteilt", "GE",
     "Die Lagerrente gesamt, die dieselben Parzellenzahlen im Mittel erzielen, wenn die Produkte "
     "zufällig auf die Parzellen verteilt sind. Jedes Produkt steht dann im Mittel in der mittleren "
     "Distanz aller Parzellen; auf ganze GE gerundet."},
    {"efficiency", [](const TLandscapeFigures& f) { return Of(f.Efficiency); }, 6,
     "Effizienz (Anteil des Optimums)", "",
     "Wie weit die Lagerrente gesamt von der zufälligen Verteilung bis zum Optimum gekommen ist: 0 "
     "heißt so gut wie der Zufall, 1 optimal, unter 0 schlechter als der Zufall. Gerechnet als "
     "(Lagerrente gesamt − Zufall) ÷ (Optimum − Zufall), genau und erst dann gerundet."},
    {"dist_a", MeanDistanceOf<0>, 2, "mittlere Distanz Gelb", "Pixel",
     "Wie weit die Parzellen mit Gelb im Mittel vom nächsten Markt entfernt sind, in Pixeln des "
     "Bildes. Die Distanz jeder dieser Parzellen, auf ganze Pixel gerundet, summiert und durch ihre "
     "Zahl geteilt."},
    {"dist_b", MeanDistanceOf<1>, 2, "mittlere Distanz Grün", "Pixel",
     "Wie weit die Parzellen mit Grün im Mittel vom nächsten Markt entfernt sind, in Pixeln des "
     "Bildes. Die Distanz jeder dieser Parzellen, auf ganze Pixel gerundet, summiert und durch ihre "
     "Zahl geteilt."},
    {"dist_c", MeanDistanceOf<2>, 2, "mittlere Distanz Weiss", "Pixel",
     "Wie weit die Parzellen mit Weiss im Mittel vom nächsten Markt entfernt sind, in Pixeln des "
     "Bildes. Die Distanz jeder dieser Parzellen, auf ganze Pixel gerundet, summiert und durch ihre "
     "Zahl geteilt."},
};

// Caps decimals so that 10^decimals still fits the uint64_t scale in AppendFraction.
[[maybe_unused]] constexpr int MaxDecimals = 18; // read by an assertion alone

void AppendUnsigned(std::string& out, uint64_t v)
{
    // 2^64 − 1 has 20 decimal digits, so to_chars always has room here.
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}

// Rounded half away from zero to the decimals, from the exact ratio; no sign on a zero.
void AppendFraction(std::string& out, const TFraction& f, int decimals)
{
    assert(f.Den > 0 && decimals >= 0 && decimals <= MaxDecimals);
    // scale = 10^decimals, for example 1000 for three decimals.
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Worked case: Num −7, Den 4, one decimal gives scaled −70, q −17 (division truncates toward
    // zero) and r −2; since 2·2 >= 4, q becomes −18 and the text is "-1.8", which is −1.75 rounded
    // away from zero.
    const TWide scaled = TWide{f.Num} * scale;
    TWide q = scaled / f.Den;
    const TWide r = scaled % f.Den;
    if (2 * (r < 0 ? -r : r) >= f.Den)
        q += scaled < 0 ? -1 : 1;
    // The sign is taken after rounding, so −4/1000 at two decimals rounds to q 0 and prints "0.00"
    // with no minus.
    if (q < 0)
        out += '-';
    const TUWide size = q < 0 ? -static_cast<TUWide>(q) : static_cast<TUWide>(q);
    // |Num / Den| < 2^63, so the whole part fits.
    AppendUnsigned(out, static_cast<uint64_t>(size / scale));
    if (decimals == 0)
        return;
    out += '.';
    // The digits after the point, as a number without its leading zeros.
    const auto part = static_cast<uint64_t>(size % scale);
    const size_t start = out.size();
    AppendUnsigned(out, part);
    // Puts back the leading zeros that to_chars drops: part 5 at three decimals becomes "005".
    out.insert(start, static_cast<size_t>(decimals) - (out.size() - start), '0');
}

void AppendValue(std::string& out, const TStatValue& value, int decimals, std::string_view none)
{
    if (const auto* whole = std::get_if<int64_t>(&value)) {
        if (*whole < 0)
            out += '-';
        // Negated in unsigned arithmetic, so the magnitude of the most negative int64_t, 2^63,
        // comes out exact.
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

// Linear search by exact name over the table, whose names are all distinct; nullptr for an unknown
// name.
const TReporter* ReporterNamed(std::string_view name)
{
    for (const TReporter& r : Reporters())
        if (r.Name == name)
            return &r;
    return nullptr;
}

std::string FormatStatValue(const TStatValue& value, int decimals)
{
    std::string out;
    AppendValue(out, value, decimals, "-");
    return out;
}

// Whole numbers above 2^53 lose precision as doubles; a missing figure gives nullopt rather than a
// number.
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
        // The separator goes before every entry but the first, found by comparing addresses with
        // the table's start.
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
        // An empty field for a missing value keeps the row's field count equal to the header's.
        AppendValue(out, r.Value(figures), r.Decimals, "");
    }
}
