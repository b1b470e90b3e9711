#include "frame.h"

#include "exchange.h"
#include "motion.h"
#include "paint.h"

void RunFrame(TWorld& world, const TSettings& settings, TRasterCanvas& backBuffer, TRasterCanvas& display)
{
    if (settings.MoveMarketsChecked())
        MoveMarkets(world);
    PaintCells(world, settings, backBuffer);
    // The three passes and the emptying of their lists, which it leaves empty.
    ExchangeLand(world, settings);
    DrawMarkets(backBuffer, world.MarktList);
    display.CopyFrom(backBuffer);
}
