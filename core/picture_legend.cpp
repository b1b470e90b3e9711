/*
 * Builds the legend beside the picture for the view the settings choose. The land-use legend gives
 * each product a scale and says at which distances that product would show bright, graded or dim.
 * It reaches this through ShadeRuns, which uses the same 32-bit wrapped rent as the painting. The
 * two grey legends find where their grey turns black by stepping through distances with the view's
 * own colour function.
 */
#include "picture_legend.h"

#include "bid_rent.h"
#include "german_number.h"
#include "paint.h"
#include "product_names.h"
#include "wrap.h"

namespace {

// Indexed by the TShade value, so the words must stand in the enum's order.
constexpr std::string_view ShadeWords[] = {"hell", "abgestuft", "dunkel"};

// The diagram's rent, exact in 64 bits for every slider and a distance below 2^31.
int64_t ExactRent(const TBidRent& line, int32_t d)
{
    return line.A - line.S * d;
}

// As the painting pass sees a product's rent at distance d: wrapped at 32 bits.
int32_t PictureRent(const TBidRent& line, int32_t d)
{
    // A loss below −2^31 therefore comes back as a large positive rent, which ShadeOf would call
    // bright; FirstWrappedDistance reports where this starts.
    return Low32(ExactRent(line, d));
}

TShade ShadeOf(int32_t rent)
{
    // Both bounds belong to the outer shades: a rent equal to BrightestRent is bright and one
    // equal to DimmestRent is dim.
    if (rent >= BrightestRent)
        return TShade::Bright;
    return rent <= DimmestRent ? TShade::Dim : TShade::Graded;
}

std::string Pixels(int32_t d)
{
    return GermanNumber(d) + " Pixel";
}

// The first run names the distance, the last its unit.
std::string RunText(TShade shade, int32_t from, int32_t to, int32_t largest)
{
    // With largest 500: 0–0 reads "bei Distanz 0", 0–120 "bis Distanz 120", 121–500 "ab 121",
    // 130–130 "bei 130", and any other run "from–to".
    std::string text(ShadeWords[size_t(shade)]);
    if (from == 0 && to == largest)
        return text + " bei jeder Distanz";
    if (from == 0)
        return text + (to == 0 ? " bei Distanz 0" : " bis Distanz " + GermanNumber(to));
    if (from == to)
        return text + " bei " + GermanNumber(from);
    if (to == largest)
        return text + " ab " + GermanNumber(from);
    return text + " " + GermanNumber(from) + "–" + GermanNumber(to);
}

// The first distance that grey reaches black at, as `colour` paints it: both grey views
// darken with the distance.
int32_t BlackFrom(TColor (*colour)(int32_t))
{
    // A linear search from distance 0 that returns only once `colour` gives clBlack, so the
    // function passed in must reach black.
    int32_t d = 0;
    while (colour(d) != clBlack)
        ++d;
    return d;
}

// The brightest a plot can be in the rent view at distance d: a rent at the cap.
TColor RentGreyAtMost(int32_t d)
{
    // Lets BlackFrom find the distance at which even a capped rent fades to black in the rent
    // view.
    return RentViewColor(BrightestRent, d);
}

TPictureLegend LandUseLegend(const TSettings& settings, int32_t largestDistance)
{
    const std::string dim = GermanNumber(DimmestRent);
    const std::string bright = GermanNumber(BrightestRent);
    TPictureLegend legend;
    legend.Rule = "Heller mit der Lagerrente, wie im Diagramm:";
    // One bid-rent line per product, indexed by product, from the sliders as they stand; each
    // scale ends with that product's shade text up to largestDistance.
    const auto lines = BidRents(settings);
    for (int32_t p = 0; p < ProductCount; ++p)
        legend.Scales.push_back({std::string(ProductLetters[size_t(p)]) + " – " + std::string(ProductNames[size_t(p)]),
                                 DimmestRent, BrightestRent, [p](int32_t rent) { return LandUseColor(p, rent); },
                                 "≤ " + dim + " GE, auch Verlust", "≥ " + bright + " GE",
                                 ShadesByDistance(lines[size_t(p)], largestDistance)});
    legend.ShowsUnplanted = true;
    legend.Explanation =
        "Jede Parzelle zeigt die Farbe ihres Produkts, umso heller, je mehr Lagerrente es dort erzielt: "
        "(Marktpreis − Erzeugungskosten) × Anbauertrag − Distanz × Anbauertrag × Transportkosten, wie im "
        "Diagramm. Bis " + dim + " GE, auch bei Verlust, ist sie am dunkelsten, ab " + bright +
        " GE am hellsten, dazwischen wird sie mit jeder GE heller.\n"
        "Unter jeder Farbe steht, bei welchen Distanzen zum nächsten Markt das Produkt mit den Reglern, "
        "wie sie stehen, hell und dunkel wäre. Wo ein Verlust nicht mehr in 32 Bit passt (mehr als " +
        GermanNumber(int64_t{1} << 31) + " GE), rechnet das Bild die Rente um " + GermanNumber(int64_t{1} << 32) +
        " GE verschoben, und der Ton springt: „über 32 Bit“ sagt, ab welcher Distanz.\n"
        "Parzellen ohne Anbau sind schwarz, Märkte rote Scheiben.";
    return legend;
}

TPictureLegend DistanceLegend()
{
    // The threshold is measured from DistanceViewColor itself, so the rule, the scale and the
    // explanation all state the distance the picture uses.
    const int32_t black = BlackFrom(DistanceViewColor);
    TPictureLegend legend;
    legend.Rule = "Grau = 255 − Distanz ÷ 2, gerundet: weiß am Markt, schwarz ab " + Pixels(black) + ".";
    legend.Scales.push_back({"Distanz", 0, black, DistanceViewColor, "0 Pixel, am Markt", "ab " + Pixels(black), ""});
    legend.Explanation = "Jede Parzelle zeigt ihre Distanz zum nächsten Markt, in Pixeln, als Grau: 255 weniger "
                         "die halbe Distanz, gerundet, und schwarz ab " +
                         Pixels(black) +
                         ". Das Produkt der Parzelle zeigt dieses Bild nicht; ohne Markt ist alles schwarz.";
    return legend;
}

TPictureLegend RentLegend()
{
    const std::string cap = GermanNumber(BrightestRent);
    const int32_t black = BlackFrom(RentGreyAtMost);
    TPictureLegend legend;
    legend.Rule = "Grau = positive Lagerrente, auf " + cap + " GE begrenzt, minus Distanz in Pixeln.";
    // The scale's colours are taken at distance 0, where the grey is the capped rent itself.
    legend.Scales.push_back({"pos. Lagerrente\nminus Distanz", 0, BrightestRent,
                             [](int32_t v) { return RentViewColor(v, 0); }, "0 oder weniger", cap,
                             "Weiß nur am Markt, schwarz überall ab " + Pixels(black) + " und ohne Anbau."});
    legend.Explanation =
        "Jede Parzelle zeigt als Grau die Lagerrente ihres Produkts, nur der positive Teil und höchstens " +
        cap + " GE, weniger ihre Distanz zum nächsten Markt in Pixeln; was unter 0 fällt, ist schwarz.\n"
        "So ist eine Parzelle in der Distanz d höchstens " + cap + " − d hell: weiß nur am Markt, schwarz "
        "überall ab " + Pixels(black) + ", bei Verlust und ohne Anbau.";
    return legend;
}

} // namespace

// Checks every distance from 0 to largest inclusive and extends the last run while the shade stays
// the same; the shades bright, bright, graded give {Bright,0,1} and {Graded,2,2}.
std::vector<TShadeRun> ShadeRuns(const TBidRent& line, int32_t largest)
{
    std::vector<TShadeRun> runs;
    for (int32_t d = 0; d <= largest; ++d) {
        const TShade shade = ShadeOf(PictureRent(line, d));
        if (!runs.empty() && runs.back().Shade == shade)
            runs.back().To = d;
        else
            runs.push_back({shade, d, d});
    }
    return runs;
}

// Returns the first distance at which the wrapped rent differs from the exact one, or −1 when none
// does up to largest.
int32_t FirstWrappedDistance(const TBidRent& line, int32_t largest)
{
    for (int32_t d = 0; d <= largest; ++d)
        if (ExactRent(line, d) != PictureRent(line, d))
            return d;
    return -1;
}

std::string ShadesByDistance(const TBidRent& line, int32_t largest)
{
    const std::vector<TShadeRun> runs = ShadeRuns(line, largest);
    std::string text;
    for (const TShadeRun& run : runs) {
        if (!text.empty())
            text += ", ";
        text += RunText(run.Shade, run.From, run.To, largest);
    }
    // Only several runs need the unit; a single run always covers 0 to largest and so reads "bei
    // jeder Distanz".
    if (runs.size() > 1)
        text += " Pixel";
    if (const int32_t wrapped = FirstWrappedDistance(line, largest); wrapped >= 0)
        text += "; ab " + GermanNumber(wrapped) + " über 32 Bit";
    return text;
}

TPictureLegend PictureLegend(const TSettings& settings, int32_t largestDistance)
{
    // Land use breaks out to the return after the switch, so any value that none of the cases
    // match also gets the land-use legend.
    switch (settings.View()) {
    case TView::Distance:
        return DistanceLegend();
    case TView::Rent:
        return RentLegend();
    case TView::LandUse:
        break;
    }
    return LandUseLegend(settings, largestDistance);
}
