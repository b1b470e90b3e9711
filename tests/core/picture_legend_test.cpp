// The legend of the main picture against the painting rule: the rents and distances it
// names, worked out by hand, and the picture a frame paints.

#include "picture_legend.h"

#include "paint.h"
#include "simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int32_t Largest = 890;

struct TShadeCase {
    const char* What;
    TBidRent Line;
    const char* Text;
};

// Bright where the rent a − s·d is 255 or more, dim where it is 110 or less, wrapped at 32
// bits as the cells hold it.
TEST(PictureLegend, ShadesByDistanceWorkedOutByHand)
{
    const TShadeCase cases[] = {
        // (400 − 10) × 2500 − d × 2500 × 5: 12500 at 77, 0 at 78.
        {"the start's yellow", {975000, 12500}, "hell bis Distanz 77, dunkel ab 78 Pixel"},
        // (900 − 1) × 500 − d × 500 × 6: 2500 at 149, −500 at 150.
        {"the start's green", {449500, 3000}, "hell bis Distanz 149, dunkel ab 150 Pixel"},
        // (400 − 6) × 2000 − d × 2000 × 3: 2000 at 131, −4000 at 132.
        {"the start's white", {788000, 6000}, "hell bis Distanz 131, dunkel ab 132 Pixel"},
        // 300 − d: 255 at 45, 254 at 46, 111 at 189, 110 at 190.
        {"graded in between", {300, 1}, "hell bis Distanz 45, abgestuft 46–189, dunkel ab 190 Pixel"},
        // 300, 200, 100.
        {"one graded distance", {300, 100}, "hell bei Distanz 0, abgestuft bei 1, dunkel ab 2 Pixel"},
        // 10000 − 890 at the far end.
        {"bright everywhere", {10000, 1}, "hell bei jeder Distanz"},
        {"a loss everywhere", {-500, 1}, "dunkel bei jeder Distanz"},
        // 255, then 55.
        {"bright only at the market", {255, 200}, "hell bei Distanz 0, dunkel ab 1 Pixel"},
        // (1000 − 1) × 10000 − d × 10000 × 500: 4,990,000 at 1, −10,000 at 2. Below −2^31
        // from 432 on (−2,150,010,000), which the cells hold as 2,144,957,296, bright; at
        // 860 it is 2^32 + 9,990,000 − 4,300,000,000 = 4,957,296, at 861 −42,704.
        {"the largest yield and transport cost",
         {9990000, 5000000},
         "hell bis Distanz 1, dunkel 2–431, hell 432–860, dunkel ab 861 Pixel; ab 432 über 32 Bit"},
    };
    for (const TShadeCase& c : cases)
        EXPECT_EQ(ShadesByDistance(c.Line, Largest), c.Text) << c.What;
}

// The three views' scales and the numbers they name, from the painting rule: land use
// between 110 and 255 GE; distance grey 255 − Round(d / 2), black from 510 (509 gives
// 255 − Round(254.5) = 1); rent grey min(max(rent, 0), 255) − d, black from 255 on.
TEST(PictureLegend, EachViewNamesItsScale)
{
    TSimulation simulation;
    const TPictureLegend landUse = PictureLegend(simulation.Settings(), Largest);
    EXPECT_NE(landUse.Explanation.find("Bis 110 GE, auch bei Verlust, ist sie am dunkelsten, ab 255 GE am hellsten"),
              std::string::npos)
        << landUse.Explanation;
    EXPECT_NE(landUse.Explanation.find("mehr als 2.147.483.648 GE"), std::string::npos) << landUse.Explanation;
    ASSERT_EQ(landUse.Scales.size(), 3u);
    EXPECT_TRUE(landUse.ShowsUnplanted);
    const TColor dim[] = {Rgb(110, 110, 0), Rgb(10, 110, 10), Grey(110)};
    const TColor bright[] = {Rgb(255, 255, 0), Rgb(10, 255, 10), Grey(255)};
    const char* notes[] = {"hell bis Distanz 77, dunkel ab 78 Pixel", "hell bis Distanz 149, dunkel ab 150 Pixel",
                           "hell bis Distanz 131, dunkel ab 132 Pixel"};
    for (size_t p = 0; p < 3; ++p) {
        const TLegendScale& scale = landUse.Scales[p];
        EXPECT_EQ(scale.Colour(scale.From), dim[p]) << p;
        EXPECT_EQ(scale.Colour(scale.To), bright[p]) << p;
        EXPECT_EQ(scale.FromText, "≤ 110 GE, auch Verlust");
        EXPECT_EQ(scale.ToText, "≥ 255 GE");
        EXPECT_EQ(scale.Note, notes[p]);
    }
    EXPECT_EQ(landUse.Scales[1].Caption, "B – Grün");

    simulation.Check(control::ShowDistances, true);
    const TPictureLegend distance = PictureLegend(simulation.Settings(), Largest);
    ASSERT_EQ(distance.Scales.size(), 1u);
    EXPECT_FALSE(distance.ShowsUnplanted);
    EXPECT_EQ(distance.Scales[0].Colour(0), Grey(255));
    EXPECT_EQ(distance.Scales[0].To, 510);
    EXPECT_EQ(distance.Scales[0].Colour(510), clBlack);
    EXPECT_EQ(distance.Scales[0].ToText, "ab 510 Pixel");
    EXPECT_NE(distance.Rule.find("schwarz ab 510 Pixel"), std::string::npos) << distance.Rule;

    // The rent view wins over the distance view.
    simulation.Check(control::ShowRent, true);
    const TPictureLegend rent = PictureLegend(simulation.Settings(), Largest);
    ASSERT_EQ(rent.Scales.size(), 1u);
    EXPECT_EQ(rent.Scales[0].Colour(0), clBlack);
    EXPECT_EQ(rent.Scales[0].Colour(255), Grey(255));
    EXPECT_NE(rent.Rule.find("positive Lagerrente, auf 255 GE begrenzt, minus Distanz"), std::string::npos)
        << rent.Rule;
    EXPECT_NE(rent.Scales[0].Note.find("schwarz überall ab 255 Pixel"), std::string::npos) << rent.Scales[0].Note;
}

// The shade of a product's plot in the picture, from its fill colour: yellow (v, v, 0),
// green (10, v, 10) or grey v, v from 110 to 255.
struct TSeen {
    int32_t Product;
    TShade Shade;
};
TSeen SeenIn(TColor fill)
{
    const int32_t r = int32_t(fill & 0xFF);
    const int32_t g = int32_t(fill >> 8 & 0xFF);
    const int32_t b = int32_t(fill >> 16 & 0xFF);
    const int32_t product = b == 0 ? 0 : r == 10 && b == 10 && g != 10 ? 1 : 2;
    return {product, g == 255 ? TShade::Bright : g == 110 ? TShade::Dim : TShade::Graded};
}

// Every plot a frame paints shows the shade the legend gives its product at its distance,
// at the start and where the rent wraps at 32 bits.
TEST(PictureLegend, TellsThePictureAsItIsPainted)
{
    struct TCase {
        const char* What;
        // Product A's yield, cost, price and transport cost.
        int32_t Yield, Cost, Price, Transport;
    };
    const TCase cases[] = {
        {"the start", 2500, 10, 400, 5},
        {"graded", 1, 1, 301, 1},
        {"wrapped", 10000, 1, 1000, 500},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TSimulation simulation;
        simulation.SetSlider(control::ProductSlider(TProductParam::AnbauErtr, 0), c.Yield);
        simulation.SetSlider(control::ProductSlider(TProductParam::ErzeugKost, 0), c.Cost);
        simulation.SetSlider(control::ProductSlider(TProductParam::MarktPr, 0), c.Price);
        simulation.SetSlider(control::ProductSlider(TProductParam::TranspKost, 0), c.Transport);
        // One market in a corner, so that the plots lie at every distance up to the far side.
        simulation.Press(control::DeleteMarkets);
        simulation.MouseMove(0, 0);
        simulation.Click();
        simulation.Step();
        const int32_t largest = int32_t(std::floor(TSimulation::LargestDistance()));
        const TPictureLegend legend = PictureLegend(simulation.Settings(), largest);
        const auto lines = BidRents(simulation.Settings());
        size_t seen = 0;
        for (const TCell& cell : simulation.World().Cells) {
            if (cell.FillColor == clBlack)
                continue;
            ASSERT_LE(cell.Distance, largest);
            const TSeen plot = SeenIn(cell.FillColor);
            for (const TShadeRun& run : ShadeRuns(lines[size_t(plot.Product)], largest))
                if (cell.Distance >= run.From && cell.Distance <= run.To) {
                    EXPECT_EQ(int(run.Shade), int(plot.Shade)) << "product " << plot.Product << " at " << cell.Distance;
                    ++seen;
                }
        }
        EXPECT_GT(seen, 2000u);
    }
}

} // namespace
