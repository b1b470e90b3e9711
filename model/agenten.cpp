#include "agenten.h"

#include "extended.h"
#include "numeric.h"
#include "raster_canvas.h"
#include "wrap.h"

#include <atomic>

namespace {

// One body for drawing through any canvas type; on the bitmap, a final class, the calls
// are bound statically and the setters inline, and what is drawn is the same.
template <typename Canvas>
void DrawBaseShape(const TBaseShape& shape, Canvas& canvas)
{
    canvas.SetBrushColor(shape.Color);
    canvas.SetPenWidth(1);
}

template <typename Canvas>
void DrawAgent(TAgent& markt, Canvas& canvas)
{
    DrawBaseShape(markt, canvas);
    canvas.SetPenColor(clGreen);
    canvas.SetPenStyle(TPenStyle::Solid);
    markt.Color = clRed;
    const int32_t x = markt.X, y = markt.Y, r = markt.Radius;
    canvas.Ellipse(WrapSub(x, r), WrapSub(y, r), WrapAdd(x, r), WrapAdd(y, r));
}

} // namespace

void TBaseShape::Jitter(TRandom& rand, double factor)
{
    const int32_t drawX = rand.Random(3);
    const int32_t drawY = rand.Random(3);
    Kick(drawX, drawY, factor);
}

void TBaseShape::Kick(int32_t drawX, int32_t drawY, double factor)
{
    // The draw less one, as a double: that loads straight into the extended unit, where an
    // integer would first be stored to memory and read back.
    static constexpr double kicks[3] = {-1, 0, 1};
    // Sum and product in extended precision, rounded to a double once, when stored.
    SpeedX = ExtendedSumTimes(kicks[drawX], SpeedX, factor);
    // Keeps the two stores apart: joined into one wide move, as the compiler would join them,
    // it would read back both extended results just stored and wait for them.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    SpeedY = ExtendedSumTimes(kicks[drawY], SpeedY, factor);
}

void TBaseShape::Draw(TCanvas& canvas)
{
    DrawBaseShape(*this, canvas);
}

void TAgent::Draw(TCanvas& canvas)
{
    DrawAgent(*this, canvas);
}

void InitMarkt(TAgent& markt, TRandom& rand, int32_t x, int32_t y)
{
    markt.X = x;
    markt.Y = y;
    markt.SpeedX = rand.Random(3) - 1;
    markt.SpeedY = rand.Random(3) - 1;
    markt.Radius = 3;
}

// On the bitmap each market is drawn by TAgent::Draw's own body, called directly; on any
// other canvas through its Draw.
void DrawMarkets(TCanvas& canvas, const TMarktList& markets)
{
    if (auto* bitmap = dynamic_cast<TRasterCanvas*>(&canvas)) {
        for (const auto& markt : markets)
            DrawAgent(*markt, *bitmap);
        return;
    }
    for (const auto& markt : markets)
        markt->Draw(canvas);
}
