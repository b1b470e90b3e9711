#pragma once

#include "exchange.h"
#include "paint.h"
#include "raster_canvas.h"
#include "settings.h"
#include "world.h"

// The working storage of a frame's passes, apart from the world's state: whoever runs
// frames keeps one beside the world. Nothing in it lasts from one frame to the next, so a
// new one gives the same frame; it is kept only so that a steady frame does not allocate.
struct TFrameScratch {
    TPaintScratch Paint;
    TExchangeScratch Exchange;
};

// One frame, built whole in the back buffer and then put on the display picture: motion
// (when checked), painting, the exchange round, the markets on top, the handing over.
// The picture shows the states before this frame's exchange. Afterwards the back buffer
// holds the frame, or, when the cells covered the whole bitmap, the display's picture from
// before the frame.
//
// A frame runs this code and no other: MoveMarkets (motion.h); PaintCells (paint.h), which
// finds the nearest markets through TNearestMarket (nearest_market.h); ExchangeLand
// (exchange.h) with the slot weighing (slot_offers.h); DrawMarkets (agenten.h); all drawn
// on TRasterCanvas (raster_canvas.h). It never runs what reference/ states: the rules
// written plainly, which the tests hold each of these to, and the whole frame as well in
// FrameEquivalenceTest (tests/model/nearest_market_test.cpp).
void RunFrame(TWorld& world, const TSettings& settings, TFrameScratch& scratch, TRasterCanvas& backBuffer,
              TRasterCanvas& display);
