#include "paint.h"

#include "numeric.h"
#include "wrap.h"

#include <algorithm>

TColor RentViewColor(int32_t maxRente, int32_t distance)
{
    int32_t v = std::clamp(maxRente, 0, 255);
    v = WrapSub(v, distance);
    return Grey(std::max(v, 0));
}

TColor DistanceViewColor(int32_t distance)
{
    const int32_t v = WrapSub(255, Low32(Round(static_cast<long double>(distance) / 2)));
    return Grey(std::max(v, 0));
}

TColor LandUseColor(int32_t state, int32_t maxRente)
{
    const int32_t v = std::clamp(maxRente, 110, 255);
    switch (state) {
    case 0:
        return Rgb(v, v, 0);
    case 1:
        return Rgb(10, v, 10);
    case 2:
        return Grey(v);
    default:
        return clBlack;
    }
}

void PaintCells(TWorld& world, const TSettings& settings, TRasterCanvas& backBuffer)
{
    backBuffer.SetBrushColor(clGreen);
    backBuffer.SetPenColor(clGreen);
    // The cells drawn next cover this ground whole.
    backBuffer.Rectangle(10, 10, backBuffer.Width(), backBuffer.Height());
    for (TCell& cell : world.Cells) {
        const int32_t s = cell.State;
        cell.FillColor = 0;
        cell.NextMarkt(world.MarktList);
        cell.CalcLagerR();
        if (settings.RentViewChecked())
            cell.FillColor = RentViewColor(cell.MaxRente, cell.Distance);
        else if (settings.DistanceViewChecked())
            cell.FillColor = DistanceViewColor(cell.Distance);
        else
            cell.FillColor = LandUseColor(s, cell.MaxRente);
        cell.Draw(backBuffer);
    }
}
