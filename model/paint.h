#pragma once

#include "canvas.h"
#include "raster_canvas.h"
#include "settings.h"
#include "world.h"

// The fill colour of a cell in each view, from its state, rent and distance.
TColor RentViewColor(int32_t maxRente, int32_t distance);
TColor DistanceViewColor(int32_t distance);
TColor LandUseColor(int32_t state, int32_t maxRente);

// The first pass of a frame: every cell finds its nearest market, updates its rent, takes
// the colour of the view that the check boxes choose, and is drawn. True when the cells
// covered the whole bitmap, which then holds nothing of what it held before.
bool PaintCells(TWorld& world, const TSettings& settings, TRasterCanvas& backBuffer);
