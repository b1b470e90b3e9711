#include "frame.h"

#include "exchange.h"
#include "motion.h"
#include "paint.h"

#include <algorithm>

namespace {

// The pixels DrawMarkets can have changed: a market's ellipse lies within the box of its
// corners, [left, right) × [top, bottom) once they are put in order.
void CopyMarketBoxes(const TRasterCanvas& source, TRasterCanvas& target, const TMarktList& markets)
{
    const auto width = static_cast<size_t>(source.Width());
    for (const auto& markt : markets) {
        const int32_t x1 = WrapSub(markt->X, markt->Radius);
        const int32_t x2 = WrapAdd(markt->X, markt->Radius);
        const int32_t y1 = WrapSub(markt->Y, markt->Radius);
        const int32_t y2 = WrapAdd(markt->Y, markt->Radius);
        const auto left = static_cast<size_t>(std::clamp(std::min(x1, x2), 0, source.Width()));
        const auto right = static_cast<size_t>(std::clamp(std::max(x1, x2), 0, source.Width()));
        const auto top = static_cast<size_t>(std::clamp(std::min(y1, y2), 0, source.Height()));
        const auto bottom = static_cast<size_t>(std::clamp(std::max(y1, y2), 0, source.Height()));
        for (size_t y = top; left < right && y < bottom; ++y)
            std::copy(source.Pixels() + y * width + left, source.Pixels() + y * width + right,
                      target.Pixels() + y * width + left);
    }
}

} // namespace

void RunFrame(TWorld& world, const TSettings& settings, TRasterCanvas& backBuffer, TRasterCanvas& display)
{
    if (settings.MoveMarketsChecked())
        MoveMarkets(world);
    // The copy into the display is made as the picture is built: the cells band by band,
    // then what the markets changed. Where that cannot give the whole picture, in one piece.
    const bool copied = PaintCells(world, settings, backBuffer, &display);
    // The three passes and the emptying of their lists, which it leaves empty.
    ExchangeLand(world, settings);
    DrawMarkets(backBuffer, world.MarktList);
    if (copied)
        CopyMarketBoxes(backBuffer, display, world.MarktList);
    else
        display.CopyFrom(backBuffer);
}
