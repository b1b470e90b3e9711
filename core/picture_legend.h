#pragma once

#include "bid_rent.h"
#include "canvas.h"
#include "settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the colours of the main picture mean in the view it shows, in the rent diagram's
// terms: rents in GE, distances in pixels, worked out from the painting rule itself.

// One scale of the legend: the colour the picture gives each value from From to To, with
// the two ends named below it and, where it has one, a note under them.
struct TLegendScale {
    std::string Caption;
    int32_t From = 0;
    int32_t To = 0;
    std::function<TColor(int32_t)> Colour;
    std::string FromText;
    std::string ToText;
    std::string Note;
};

struct TPictureLegend {
    // Over the scales: what a shade stands for.
    std::string Rule;
    std::vector<TLegendScale> Scales;
    // Whether the plots without a product have a row of their own.
    bool ShowsUnplanted = false;
    // The whole story, for a tooltip.
    std::string Explanation;
};

inline constexpr std::string_view UnplantedCaption = "ohne Anbau";
inline constexpr std::string_view MarketCaption = "Markt";

// The legend of the view the settings choose. In the land-use view each product's note
// says at which distances up to `largestDistance` it shows bright and dim with the sliders
// as they stand.
TPictureLegend PictureLegend(const TSettings& settings, int32_t largestDistance);

// How bright the land-use view draws a product: at its brightest, graded by the rent, or at
// its dimmest.
enum class TShade { Bright, Graded, Dim };

// A stretch of whole distances over which a product shows one shade.
struct TShadeRun {
    TShade Shade;
    int32_t From;
    int32_t To;
};

// The shades a plot of the product with the line's rent shows at the whole distances
// 0 … largest, in order: the painting's, from the rent wrapped at 32 bits as the cells
// hold it.
std::vector<TShadeRun> ShadeRuns(const TBidRent& line, int32_t largest);
// The first distance up to `largest` whose rent does not fit in 32 bits, so that the
// picture's rent is not the diagram's; −1 for none.
int32_t FirstWrappedDistance(const TBidRent& line, int32_t largest);
// "hell bis Distanz 77, dunkel ab 78 Pixel": the runs in words, and where the rent wraps.
std::string ShadesByDistance(const TBidRent& line, int32_t largest);
