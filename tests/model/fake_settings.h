#pragma once

#include "settings.h"

#include <cstdint>

// Settings as plain fields, starting at the window's start-up positions. Tests change a
// field between calls to play a slider being moved.
class FakeSettings final : public TSettings {
public:
    // Indexed [param][product] in the order of TProductParam.
    int32_t Params[4][ProductCount] = {
        {2500, 500, 2000}, // AnbauErtr
        {10, 1, 6},        // ErzeugKost
        {400, 900, 400},   // MarktPr
        {5, 6, 3},         // TranspKost
    };
    int32_t Shares[ProductCount] = {25, 25, 25};
    int32_t Radius = 40;
    bool MoveMarkets = false;
    TView Shown = TView::LandUse;

    void Set(TProductParam param, int32_t product, int32_t value)
    {
        Params[static_cast<int>(param)][product] = value;
    }

    int32_t ProductParam(TProductParam param, int32_t product) const override
    {
        return Params[static_cast<int>(param)][product];
    }
    int32_t Share(int32_t product) const override { return Shares[product]; }
    int32_t ExchangeRadius() const override { return Radius; }
    bool MoveMarketsChecked() const override { return MoveMarkets; }
    TView View() const override { return Shown; }
};
