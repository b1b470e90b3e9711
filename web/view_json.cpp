/*
 * Turns the simulation's figures, rent lines, picture legend and course of figures into JSON text
 * for the page. Each function walks one of the core's tables with a fresh TJsonWriter and returns
 * its text, keeping no state between calls. Numbers that may not hold go through Value, so they
 * arrive as null rather than as a made-up zero. Colours are converted from the window's TColor
 * values by CssColour, so the page draws with the window's colours.
 */
#include "view_json.h"

#include "bid_rent.h"
#include "chart_texts.h"
#include "figure_words.h"
#include "german_number.h"
#include "json_writer.h"
#include "paint.h"
#include "picture_legend.h"
#include "rent_envelope.h"
#include "reporters.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The legend's strips are as many pixels wide in the window.
constexpr int64_t LegendSamples = 177;

// Treats the lowest byte as red, the next as green and the third as blue, and writes them in that
// order. For example, 0x00FF8000 becomes "#0080ff". The eight chars hold '#', six hex digits and
// the terminator.
std::string CssColour(TColor colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(colour & 0xFF), unsigned(colour >> 8 & 0xFF),
                  unsigned(colour >> 16 & 0xFF));
    return text;
}

// Writes a number where RealStatValue gives one, and null otherwise, so the page can tell a figure
// that does not hold from zero.
void Value(TJsonWriter& json, const TStatValue& value)
{
    const std::optional<double> real = RealStatValue(value);
    if (real)
        json.Real(*real);
    else
        json.Null();
}

} // namespace

std::string FiguresJson(const TLandscapeFigures& figures)
{
    TJsonWriter json;
    json.BeginArray();
    for (const TReporter& reporter : Reporters()) {
        const TStatValue value = reporter.Value(figures);
        json.BeginObject()
            .Member("key", reporter.Name)
            .Member("caption", reporter.Caption)
            .Member("unit", reporter.Unit)
            .Member("captionWithUnit", CaptionWithUnit(reporter))
            .Member("tooltip", FigureToolTip(reporter));
        // The raw value and, below, the window's German text of it travel side by side: the page
        // computes with the one and shows the other.
        json.Key("value");
        Value(json, value);
        json.Member("text", GermanStatValue(value, reporter.Decimals)).EndObject();
    }
    json.EndArray();
    return json.Text();
}

std::string RentDiagramJson(const TSettings& settings, const TWorld& world, double largestDistance)
{
    const std::array<TBidRent, ProductCount> lines = BidRents(settings);
    // Each envelope piece names the product whose line it follows over From … To, and its two ends
    // are evaluated on that product's line.
    const std::vector<TEnvelopePiece> envelope = UpperEnvelope(lines, largestDistance);
    TJsonWriter json;
    json.BeginObject().Member("largestDistance", largestDistance);
    json.Key("lines").BeginArray();
    for (int32_t p = 0; p < ProductCount; ++p) {
        const TBidRent& l = lines[size_t(p)];
        json.BeginObject()
            .Member("product", p)
            .Member("name", rent_diagram_text::LineName(p))
            .Member("envelopeName", rent_diagram_text::EnvelopeName(p))
            .Member("plotsName", rent_diagram_text::PlotsName(p))
            .Member("colour", CssColour(LandUseColor(p, 255)));
        json.Key("points").BeginArray();
        // A line is sent as two points, at distance 0 and at largestDistance, for the page to
        // join.
        json.BeginArray().Real(0.0).Real(l.At(0.0)).EndArray();
        json.BeginArray().Real(largestDistance).Real(l.At(largestDistance)).EndArray();
        json.EndArray().EndObject();
    }
    json.EndArray();
    json.Key("envelope").BeginArray();
    for (const TEnvelopePiece& piece : envelope) {
        const TBidRent& l = lines[size_t(piece.Product)];
        json.BeginObject().Member("product", piece.Product).Member("from", piece.From).Member("to", piece.To);
        json.Key("points").BeginArray();
        json.BeginArray().Real(piece.From).Real(l.At(piece.From)).EndArray();
        json.BeginArray().Real(piece.To).Real(l.At(piece.To)).EndArray();
        json.EndArray().EndObject();
    }
    json.EndArray();
    json.Key("ringLimits").BeginArray();
    // The limits between rings are the ends of every piece but the last: three pieces give two
    // limits. With one piece or none the loop never runs, since i + 1 < size() is false at i = 0.
    for (size_t i = 0; i + 1 < envelope.size(); ++i)
        json.Real(envelope[i].To);
    json.EndArray();
    // Every plot of a product lies on its line, so one point a distance says it all.
    const size_t distances = size_t(std::ceil(largestDistance)) + 1;
    // One slot per whole distance from 0 to ceil(largestDistance): 12.3 gives 14 slots. Cells with
    // a negative distance or one beyond them are skipped.
    std::vector<uint8_t> seen(distances);
    json.Key("plots").BeginArray();
    for (int32_t p = 0; p < ProductCount; ++p) {
        // Cleared for each product, so each product gets its own first point at every distance.
        std::fill(seen.begin(), seen.end(), uint8_t{0});
        json.BeginObject().Member("product", p).Key("points").BeginArray();
        for (const TCell& cell : world.Cells)
            if (cell.State == p && cell.Distance >= 0 && size_t(cell.Distance) < distances &&
                !seen[size_t(cell.Distance)]) {
                seen[size_t(cell.Distance)] = 1;
                json.BeginArray().Integer(cell.Distance).Real(lines[size_t(p)].At(cell.Distance)).EndArray();
            }
        json.EndArray().EndObject();
    }
    json.EndArray().EndObject();
    return json.Text();
}

std::string LegendJson(const TSettings& settings, double largestDistance)
{
    // The legend takes the largest distance rounded down, so 12.7 gives 12.
    const TPictureLegend legend = PictureLegend(settings, int32_t(std::floor(largestDistance)));
    TJsonWriter json;
    json.BeginObject()
        .Member("rule", legend.Rule)
        .Member("explanation", legend.Explanation)
        .Member("showsUnplanted", legend.ShowsUnplanted)
        .Member("unplantedCaption", UnplantedCaption)
        .Member("marketCaption", MarketCaption)
        .Member("marketFill", CssColour(clRed))
        .Member("marketOutline", CssColour(clGreen));
    json.Key("scales").BeginArray();
    for (const TLegendScale& scale : legend.Scales) {
        json.BeginObject()
            .Member("caption", scale.Caption)
            .Member("from", scale.From)
            .Member("to", scale.To)
            .Member("fromText", scale.FromText)
            .Member("toText", scale.ToText)
            .Member("note", scale.Note);
        json.Key("colours").BeginArray();
        // Sample x maps to From + (To − From)·x / 176, so the first sample is exactly From and the
        // last exactly To. The 64-bit product keeps wide ranges from overflowing.
        for (int64_t x = 0; x < LegendSamples; ++x)
            json.String(CssColour(scale.Colour(int32_t(scale.From + (int64_t{scale.To} - scale.From) * x /
                                                                          (LegendSamples - 1)))));
        json.EndArray().EndObject();
    }
    json.EndArray().EndObject();
    return json.Text();
}

std::string CourseJson(const TFigureCourse& course)
{
    // Looked up once, on the first call, and kept for every later one.
    static const TReporter& rings = *ReporterNamed("rings");
    static const TReporter& efficiency = *ReporterNamed("efficiency");
    static const TReporter& swaps = *ReporterNamed("swaps");
    TJsonWriter json;
    json.BeginObject();
    // Writes one array under `key` with one entry per frame of the course. The four arrays are
    // therefore columns of equal length rather than rows.
    const auto column = [&](std::string_view key, auto value) {
        json.Key(key).BeginArray();
        for (size_t i = 0; i < course.Size(); ++i)
            value(course.At(i));
        json.EndArray();
    };
    column("frames", [&](const TLandscapeFigures& f) { json.Integer(f.Frame); });
    column("rings", [&](const TLandscapeFigures& f) { Value(json, rings.Value(f)); });
    column("efficiency", [&](const TLandscapeFigures& f) { Value(json, efficiency.Value(f)); });
    column("swaps", [&](const TLandscapeFigures& f) { Value(json, swaps.Value(f)); });
    json.EndObject();
    return json.Text();
}
