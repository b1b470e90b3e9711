#include "frame.h"

#include "motion.h"

void RunFrame(TWorld& world, const TSettings& settings, TFrameScratch& scratch, TRasterCanvas& backBuffer,
              TRasterCanvas& display)
{
    if (settings.MoveMarketsChecked())
        MoveMarkets(world);
    const bool whole = PaintCells(world, settings, scratch.Paint, backBuffer);
    // The three passes and the emptying of their lists, which it leaves empty.
    ExchangeLand(world, settings, scratch.Exchange);
    DrawMarkets(backBuffer, world.MarktList);
    // A picture painted whole owes nothing to what the back buffer held, so it is handed
    // over by changing places with the display's; the next one covers the old picture again.
    if (whole && display.Width() == backBuffer.Width() && display.Height() == backBuffer.Height())
        display.SwapPixels(backBuffer);
    else
        display.CopyFrom(backBuffer);
}
