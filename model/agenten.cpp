#include "agenten.h"

#include "numeric.h"
#include "wrap.h"

void TBaseShape::Jitter(double factor)
{
    // Sum and product in extended precision, rounded to a double once, when stored.
    SpeedX = static_cast<double>((static_cast<long double>(Random(3) - 1) + SpeedX) * factor);
    SpeedY = static_cast<double>((static_cast<long double>(Random(3) - 1) + SpeedY) * factor);
}

void TBaseShape::Draw(TCanvas& canvas)
{
    canvas.SetBrushColor(Color);
    canvas.SetPenWidth(1);
}

void TAgent::Draw(TCanvas& canvas)
{
    TBaseShape::Draw(canvas);
    canvas.SetPenColor(clGreen);
    canvas.SetPenStyle(TPenStyle::Solid);
    Color = clRed;
    canvas.Ellipse(WrapSub(X, Radius), WrapSub(Y, Radius), WrapAdd(X, Radius), WrapAdd(Y, Radius));
}

void InitMarkt(TAgent& markt, int32_t x, int32_t y)
{
    markt.X = x;
    markt.Y = y;
    markt.SpeedX = Random(3) - 1;
    markt.SpeedY = Random(3) - 1;
    markt.Radius = 3;
}

void DrawMarkets(TCanvas& canvas, const TMarktList& markets)
{
    for (const auto& markt : markets)
        markt->Draw(canvas);
}
