#pragma once

#include "raster_canvas.h"
#include "settings.h"
#include "world.h"

// One frame, built whole in the back buffer and then copied onto the display picture:
// motion (when checked), painting, the exchange round, the markets on top, the copy.
// The picture shows the states before this frame's exchange.
void RunFrame(TWorld& world, const TSettings& settings, TRasterCanvas& backBuffer, TRasterCanvas& display);
