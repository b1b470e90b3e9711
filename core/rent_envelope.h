#pragma once

#include "bid_rent.h"
#include "settings.h"

#include <array>
#include <cstdint>
#include <vector>

// One stretch of the upper envelope: from distance From to To the product bids most (the
// lower index where two bid the same).
struct TEnvelopePiece {
    int32_t Product;
    double From;
    double To;
};

// The stretches in order of distance over [0, maxDistance]; a ring limit stands wherever
// one stretch ends and the next begins.
std::vector<TEnvelopePiece> UpperEnvelope(const std::array<TBidRent, ProductCount>& lines, double maxDistance);
