#pragma once

#include <cstdint>

enum class TProductParam { AnbauErtr, ErzeugKost, MarktPr, TranspKost };

constexpr int32_t ProductCount = 3;

// What the picture shows of each cell: its product, its distance to the nearest market, or
// its positive rent less that distance.
enum class TView { LandUse, Distance, Rent };

// The live settings. The window answers each call from the current position of a
// slider or check box, so the model reads a setting at the moment it uses it and never
// keeps a copy of its own.
class TSettings {
public:
    virtual ~TSettings() = default;

    virtual int32_t ProductParam(TProductParam param, int32_t product) const = 0;
    // Percent of the cells that start with the product.
    virtual int32_t Share(int32_t product) const = 0;
    virtual int32_t ExchangeRadius() const = 0;
    virtual bool MoveMarketsChecked() const = 0;
    virtual TView View() const = 0;
};
