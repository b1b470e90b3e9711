#pragma once

#include "canvas.h"
#include "nearest_market.h"
#include "raster_canvas.h"
#include "settings.h"
#include "world.h"

#include <cstdint>
#include <vector>

// In the land-use view a product's shade follows its rent between these two: at or below
// the first it is at its dimmest, a loss included, at or above the second at its brightest.
constexpr int32_t DimmestRent = 110;
constexpr int32_t BrightestRent = 255;

// The fill colour of a cell in each view, from its state, rent and distance.
TColor RentViewColor(int32_t maxRente, int32_t distance);
TColor DistanceViewColor(int32_t distance);
TColor LandUseColor(int32_t state, int32_t maxRente);
// The fill colour of a cell in the view. Inline, as the painting pass asks it of every cell.
inline TColor ViewColor(TView view, int32_t state, int32_t maxRente, int32_t distance)
{
    switch (view) {
    case TView::Rent:
        return RentViewColor(maxRente, distance);
    case TView::Distance:
        return DistanceViewColor(distance);
    case TView::LandUse:
        break;
    }
    return LandUseColor(state, maxRente);
}

// What the painting pass works in. Nothing in it lasts from one frame to the next; it is
// kept only so that a frame need not allocate.
struct TPaintScratch {
    TNearestMarket NearestMarket;
    // Per point of the cells' lattice: its nearest market's Dist and index, −1 for none.
    std::vector<int32_t> PointDistance;
    std::vector<int32_t> PointMarkt;
    std::vector<TColor> CellFill; // per cell: its fill colour, packed for drawing whole rows
};

// The first pass of a frame: every cell finds its nearest market, updates its rent, takes
// the colour of the view that the settings choose, and is drawn. It gives what
// reference::NextMarkt (reference/next_markt.h), CalcLagerR, the view's colour and
// TCell::Draw give cell after cell; PaintScenes (tests/model/paint_test.cpp) holds it to them. True when the cells
// covered the whole bitmap, which then holds nothing of what it held before.
bool PaintCells(TWorld& world, const TSettings& settings, TPaintScratch& scratch, TRasterCanvas& backBuffer);
