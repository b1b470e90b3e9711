/*
 * Per-plot computations: a product parameter by reference, the distance to a point, the best
 * location rent for the cell's crop, the eight sampled neighbour plots and the cell's square. Rent
 * arithmetic wraps at 32 bits through the wrap.h helpers.
 */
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
        // TranspKost breaks to the final return, which also answers any value outside the enum.
        break;
    }
    return TranspKost[product];
}

int32_t TBaseCell::DistTo(int32_t x, int32_t y) const
{
    return Dist(x, y, PositionX, PositionY);
}

void TBaseCell::CalcLagerR()
{
    // Weighed for every cell, without a branch: which cells bear no crop is hard to foresee.
    const bool none = State > 98;
    // A cell without a crop (NoCrop is 99) computes with product 0 and discards the result, so the
    // product index stays inside the arrays.
    const int32_t rent = CalcRente(none ? 0 : State, Distance);
    MaxRente = none ? -std::numeric_limits<int32_t>::max() : rent;
}

void TBaseCell::setNachbKoordi(TRandom& rand, int32_t rowCount, int32_t colCount, int32_t radius)
{
    int32_t draws[NachbDrawCount];
    rand.RandomRun(radius, draws);
    const auto c = static_cast<uint32_t>(SpaltPosX);
    const auto r = static_cast<uint32_t>(ReihPosY);
    for (size_t k = 0; k < NachbSteps.size(); ++k) {
        const TNachbSteps& step = NachbSteps[k];
        // Unsigned arithmetic lets a sign of −1 wrap: column 2, a draw of 5, stepping left, gives
        // −3 once cast back, which the clamp below raises to 0.
        const auto x = static_cast<int32_t>(c + static_cast<uint32_t>(step.X.Sign) *
                                                    static_cast<uint32_t>(draws[step.X.Draw]));
        const auto y = static_cast<int32_t>(r + static_cast<uint32_t>(step.Y.Sign) *
                                                    static_cast<uint32_t>(draws[step.Y.Draw]));
        Nachb[k].X = std::min(std::max(x, 0), colCount - 1);
        Nachb[k].Y = std::min(std::max(y, 0), rowCount - 1);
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
