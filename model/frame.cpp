#include "frame.h"

#include "exchange.h"
#include "motion.h"
#include "paint.h"

#include <algorithm>

namespace {

// Up to this many markets the copy into the display is made as the picture is built;
// beyond, their boxes one by one would cost more than the whole bitmap once.
constexpr size_t BoxedMarkets = 300;

// The pixels DrawMarkets can have changed: a market's ellipse lies within the box of its
// corners once they are put in order.
void CopyMarketBoxes(const TRasterCanvas& source, TRasterCanvas& target, const TMarktList& markets)
{
    for (const auto& markt : markets) {
        const int32_t x1 = WrapSub(markt->X, markt->Radius);
        const int32_t x2 = WrapAdd(markt->X, markt->Radius);
        const int32_t y1 = WrapSub(markt->Y, markt->Radius);
        const int32_t y2 = WrapAdd(markt->Y, markt->Radius);
        target.CopyFrom(source, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
}

} // namespace

void RunFrame(TWorld& world, const TSettings& settings, TRasterCanvas& backBuffer, TRasterCanvas& display)
{
    if (settings.MoveMarketsChecked())
        MoveMarkets(world);
    // The copy into the display is made as the picture is built: the cells band by band,
    // then what the markets changed. Where that cannot give the whole picture, or with many
    // markets, in one piece.
    const bool copied =
        PaintCells(world, settings, backBuffer, world.MarktList.size() <= BoxedMarkets ? &display : nullptr);
    // The three passes and the emptying of their lists, which it leaves empty.
    ExchangeLand(world, settings);
    DrawMarkets(backBuffer, world.MarktList);
    if (copied)
        CopyMarketBoxes(backBuffer, display, world.MarktList);
    else
        display.CopyFrom(backBuffer);
}
