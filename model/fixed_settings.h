#pragma once

#include "settings.h"
#include "start_up.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Settings held as plain values, starting where the window's controls start, for runs of
// the model without the window. Changing a field between calls plays a control moved.
class TFixedSettings final : public TSettings {
public:
    // [parameter][product] in the order of TProductParam.
    std::array<std::array<int32_t, ProductCount>, 4> Params = StartProductParams;
    std::array<int32_t, ProductCount> Shares = {StartShare, StartShare, StartShare};
    int32_t Radius = StartExchangeRadius;
    bool MoveMarkets = false;
    TView Shown = TView::LandUse;

    void Set(TProductParam param, int32_t product, int32_t value)
    {
        Params[static_cast<size_t>(param)][static_cast<size_t>(product)] = value;
    }

    int32_t ProductParam(TProductParam param, int32_t product) const override
    {
        return Params[static_cast<size_t>(param)][static_cast<size_t>(product)];
    }
    int32_t Share(int32_t product) const override { return Shares[static_cast<size_t>(product)]; }
    int32_t ExchangeRadius() const override { return Radius; }
    bool MoveMarketsChecked() const override { return MoveMarkets; }
    TView View() const override { return Shown; }
};
