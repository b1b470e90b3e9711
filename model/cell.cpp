#include "cell.h"

#include "numeric.h"
#include "wrap.h"

#include <algorithm>
#include <limits>

int32_t& TBaseCell::Param(TProductParam param, int32_t product)
{
    switch (param) {
    case TProductParam::AnbauErtr:
        return AnbauErtr[product];
    case TProductParam::ErzeugKost:
        return ErzeugKost[product];
    case TProductParam::MarktPr:
        return MarktPr[product];
    case TProductParam::TranspKost:
        break;
    }
    return TranspKost[product];
}

int32_t TBaseCell::DistTo(int32_t x, int32_t y) const
{
    return Dist(x, y, PositionX, PositionY);
}

void TBaseCell::NextMarkt(const TMarktList& markets)
{
    Distance = std::numeric_limits<int32_t>::max();
    for (size_t i = 0; i < markets.size(); ++i) {
        const int32_t d = DistTo(markets[i]->X, markets[i]->Y);
        if (d < Distance) {
            Distance = d;
            NearMarkt = static_cast<int32_t>(i);
        }
    }
}

void TBaseCell::CalcLagerR()
{
    if (State > 98)
        MaxRente = -std::numeric_limits<int32_t>::max();
    else
        MaxRente = CalcRente(State, Distance);
}

void TBaseCell::setNachbKoordi(int32_t rowCount, int32_t colCount, int32_t radius)
{
    const int32_t c = SpaltPosX;
    const int32_t r = ReihPosY;
    // Draws slot by slot, x before y; an axis without a step keeps the cell's own line.
    struct Direction {
        int8_t dx, dy;
    };
    static constexpr Direction directions[8] = {
        {+1, -1}, {+1, 0}, {+1, +1}, {0, +1}, {-1, +1}, {-1, 0}, {-1, -1}, {0, -1},
    };
    // The draws go to locals first: a store into Nachb could alias the seed and keep it
    // from staying in a register.
    int32_t xs[8];
    int32_t ys[8];
    for (int k = 0; k < 8; ++k) {
        int32_t x = c;
        int32_t y = r;
        if (directions[k].dx != 0)
            x = directions[k].dx > 0 ? WrapAdd(c, Random(radius)) : WrapSub(c, Random(radius));
        if (directions[k].dy != 0)
            y = directions[k].dy > 0 ? WrapAdd(r, Random(radius)) : WrapSub(r, Random(radius));
        xs[k] = x;
        ys[k] = y;
    }
    for (int k = 0; k < 8; ++k) {
        Nachb[k].X = std::min(std::max(xs[k], 0), colCount - 1);
        Nachb[k].Y = std::min(std::max(ys[k], 0), rowCount - 1);
    }
}

void TBaseCell::Draw(TCanvas& canvas) const
{
    canvas.SetPenWidth(1);
}

void TCell::Draw(TCanvas& canvas) const
{
    TBaseCell::Draw(canvas);
    canvas.SetPenColor(clBlack);
    canvas.SetBrushColor(FillColor);
    canvas.Rectangle(WrapSub(PositionX, Size), WrapSub(PositionY, Size), WrapAdd(PositionX, Size),
                     WrapAdd(PositionY, Size));
}
