#pragma once

#include "raster_canvas.h"
#include "settings.h"
#include "world.h"

// One frame, built whole in the back buffer and then put on the display picture: motion
// (when checked), painting, the exchange round, the markets on top, the handing over.
// The picture shows the states before this frame's exchange. Afterwards the back buffer
// holds the frame, or, when the cells covered the whole bitmap, the display's picture from
// before the frame.
void RunFrame(TWorld& world, const TSettings& settings, TRasterCanvas& backBuffer, TRasterCanvas& display);
