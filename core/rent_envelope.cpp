#include "rent_envelope.h"

#include <algorithm>

namespace {

// The highest bidder at distance d, the lower index on equal bids; exact in 64 bits at
// whole distances, and in long double between them.
int32_t Bidder(const std::array<TBidRent, ProductCount>& lines, long double d)
{
    int32_t best = 0;
    for (int32_t p = 1; p < ProductCount; ++p) {
        const auto& l = lines[size_t(p)];
        const auto& b = lines[size_t(best)];
        if (static_cast<long double>(l.A) - static_cast<long double>(l.S) * d >
            static_cast<long double>(b.A) - static_cast<long double>(b.S) * d)
            best = p;
    }
    return best;
}

} // namespace

std::vector<TEnvelopePiece> UpperEnvelope(const std::array<TBidRent, ProductCount>& lines, double maxDistance)
{
    // The bidder can change only where two lines cross; between crossings it is one.
    std::vector<double> cuts = {0.0, maxDistance};
    for (int32_t p = 0; p < ProductCount; ++p)
        for (int32_t q = p + 1; q < ProductCount; ++q) {
            const auto& l = lines[size_t(p)];
            const auto& m = lines[size_t(q)];
            if (l.S == m.S)
                continue;
            const double x = double(l.A - m.A) / double(l.S - m.S);
            if (x > 0.0 && x < maxDistance)
                cuts.push_back(x);
        }
    std::sort(cuts.begin(), cuts.end());
    std::vector<TEnvelopePiece> pieces;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] <= cuts[i])
            continue;
        const int32_t p = Bidder(lines, (static_cast<long double>(cuts[i]) + cuts[i + 1]) / 2);
        if (!pieces.empty() && pieces.back().Product == p)
            pieces.back().To = cuts[i + 1];
        else
            pieces.push_back({p, cuts[i], cuts[i + 1]});
    }
    return pieces;
}
