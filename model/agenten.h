#pragma once

#include "canvas.h"
#include "numeric.h"

#include <cstdint>
#include <memory>
#include <vector>

// A movable round shape.
class TBaseShape {
public:
    virtual ~TBaseShape() = default;

    int32_t X = 0;
    int32_t Y = 0;
    int32_t Radius = 0;
    double SpeedX = 0;
    double SpeedY = 0;
    TColor Color = clBlack;

    // Each speed gets a kick of −1, 0 or +1 and is scaled, x before y.
    void Jitter(TRandom& rand, double factor);
    // What Jitter does once its two draws of Random(3) are given.
    void Kick(int32_t drawX, int32_t drawY, double factor);

    virtual void Draw(TCanvas& canvas);
};

// A market.
class TAgent final : public TBaseShape {
public:
    // The brush is taken before red is stored: a market's first drawing is black.
    void Draw(TCanvas& canvas) override;
};

// Ordered by creation and owning; the index is what cells store in NearMarkt.
using TMarktList = std::vector<std::unique_ptr<TAgent>>;

// A new market at (x, y): two draws, for its speeds.
void InitMarkt(TAgent& markt, TRandom& rand, int32_t x, int32_t y);

// In list order, so where markets overlap the later one covers the earlier.
void DrawMarkets(TCanvas& canvas, const TMarktList& markets);
