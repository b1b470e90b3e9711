#pragma once

#include "settings.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A product's rent at distance d as a line, A − S·d, with A = (price − cost) × yield and
// S = yield × transport cost: exact in 64 bits, where the cells' own rents wrap at 32.
struct TBidRent {
    int64_t A = 0;
    int64_t S = 0;
    double At(double d) const { return double(A) - double(S) * d; }
};

inline std::array<TBidRent, ProductCount> BidRents(const TSettings& settings)
{
    std::array<TBidRent, ProductCount> lines{};
    for (int32_t p = 0; p < ProductCount; ++p) {
        const int64_t yield = settings.ProductParam(TProductParam::AnbauErtr, p);
        const int64_t cost = settings.ProductParam(TProductParam::ErzeugKost, p);
        const int64_t price = settings.ProductParam(TProductParam::MarktPr, p);
        const int64_t transport = settings.ProductParam(TProductParam::TranspKost, p);
        lines[size_t(p)] = {(price - cost) * yield, yield * transport};
    }
    return lines;
}
