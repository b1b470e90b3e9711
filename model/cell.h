#pragma once

#include "canvas.h"
#include "numeric.h"
#include "settings.h"
#include "wrap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t NoCrop = 99;

// A plot sampled for the exchange round: column X, row Y.
struct TNachbSlot {
    int32_t X = 0;
    int32_t Y = 0;
};

// How setNachbKoordi moves slot k from the cell on each axis: by a sign times one of its
// twelve draws, taken slot by slot, x before y; an axis without a step takes no draw.
struct TNachbStep {
    int32_t Sign;
    size_t Draw;
};
struct TNachbSteps {
    TNachbStep X;
    TNachbStep Y;
};
constexpr size_t NachbDrawCount = 12;
inline constexpr std::array<TNachbSteps, 8> NachbSteps = [] {
    // up-right, right, down-right, down, down-left, left, up-left, up
    constexpr int32_t directions[8][2] = {
        {+1, -1}, {+1, 0}, {+1, +1}, {0, +1}, {-1, +1}, {-1, 0}, {-1, -1}, {0, -1},
    };
    std::array<TNachbSteps, 8> steps{};
    size_t next = 0;
    for (size_t k = 0; k < steps.size(); ++k) {
        steps[k].X = {directions[k][0], directions[k][0] != 0 ? next++ : 0};
        steps[k].Y = {directions[k][1], directions[k][1] != 0 ? next++ : 0};
    }
    return steps;
}();

class TCell;

// One plot of the grid, with its product and the economics of its location.
class TBaseCell {
public:
    virtual ~TBaseCell() = default;

    TNachbSlot Nachb[8];
    // Offers and awards of an exchange round as reference/exchange_passes.h makes it; the
    // cells named are the grid's. A frame's round leaves them empty.
    std::vector<TCell*> OfferCells;
    std::vector<int32_t> OfferRents;
    std::vector<TCell*> WonCells;
    std::vector<int32_t> WonRents;

    int32_t PositionX = 0;
    int32_t PositionY = 0;
    int32_t ReihPosY = 0;
    int32_t SpaltPosX = 0;
    int32_t Size = 0;
    TColor FillColor = 0;
    int32_t State = 0;
    int32_t NearMarkt = 0;
    int32_t Distance = 0;
    int32_t MaxRente = 0;

    int32_t AnbauErtr[ProductCount] = {};
    int32_t ErzeugKost[ProductCount] = {};
    int32_t TranspKost[ProductCount] = {};
    int32_t MarktPr[ProductCount] = {};

    int32_t& Param(TProductParam param, int32_t product);

    // Location rent of the product at the distance, wrapped at 32 bits.
    int32_t CalcRente(int32_t product, int32_t distance) const
    {
        const int32_t earned = WrapMul(WrapSub(MarktPr[product], ErzeugKost[product]), AnbauErtr[product]);
        const int32_t transport = WrapMul(WrapMul(distance, AnbauErtr[product]), TranspKost[product]);
        return WrapSub(earned, transport);
    }
    int32_t DistTo(int32_t x, int32_t y) const;
    void CalcLagerR();
    // Eight plots around the cell, twelve draws, clamped into the grid.
    void setNachbKoordi(TRandom& rand, int32_t rowCount, int32_t colCount, int32_t radius);

    virtual void Draw(TCanvas& canvas) const;
};

class TCell : public TBaseCell {
public:
    void Draw(TCanvas& canvas) const override;
};
