#include "frame.h"

#include "exchange.h"
#include "motion.h"
#include "paint.h"

void RunFrame(TWorld& world, const TSettings& settings, TRasterCanvas& backBuffer, TRasterCanvas& display)
{
    if (settings.MoveMarketsChecked())
        MoveMarkets(world);
    PaintCells(world, settings, backBuffer);
    CollectOffers(world, settings);
    AwardOffers(world);
    SwapLandUse(world);
    ClearOffers(world);
    DrawMarkets(backBuffer, world.MarktList);
    display.CopyFrom(backBuffer);
}
