#pragma once

#include "exchange.h"
#include "settings.h"
#include "world.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A ratio kept exact, so that it is printed rounded from its true value. Den > 0.
struct TFraction {
    int64_t Num = 0;
    int64_t Den = 1;

    double Real() const { return static_cast<double>(Num) / static_cast<double>(Den); }
    friend bool operator==(const TFraction&, const TFraction&) = default;
};

// Plots are counted by kind: the three products, then the plots without one.
constexpr size_t LandKindCount = ProductCount + 1;
constexpr size_t NoProductKind = ProductCount;

// The landscape as one frame left it: the products after its exchange at the distances
// of its painting pass. Rents are exact, never wrapped; a plot without a product earns 0.
// A figure that does not hold is empty: every figure that depends on a distance when
// there is no market, swaps without the states from before the exchange, a ratio of
// nothing, a total beyond 64 bits.
struct TLandscapeFigures {
    int64_t Frame = 0;
    std::array<int64_t, LandKindCount> Count{};
    // Plots whose product the exchange changed.
    std::optional<int64_t> Swaps;
    std::optional<int64_t> Rent;
    // Plots whose product earns more than 0 there.
    std::optional<int64_t> Positive;
    // Plots held by their bidder, the product that earns most at their distance (the
    // lower index on ties), over the most the counts allow.
    std::optional<TFraction> Rings;
    // The greatest total rent any arrangement of the same counts earns at the distances.
    std::optional<int64_t> Optimum;
    // The mean total rent of the arrangements of the same counts.
    std::optional<TFraction> Random;
    // (Rent − Random) / (Optimum − Random); empty where every arrangement earns the same.
    std::optional<TFraction> Efficiency;
    // The mean distance of each product's plots; empty for a product without plots.
    std::array<std::optional<TFraction>, ProductCount> MeanDistance;
};

// Measures the landscape after each frame, in storage it keeps, so that once the grid
// has its size a frame costs no allocation. Nothing in the frame calls it: whoever wants
// the figures brackets RunFrame with BeforeFrame and AfterFrame.
class TLandscapeStatistics {
public:
    // Keeps the products the coming exchange starts from, for Swaps. The frame changes
    // states only in its exchange, so right before RunFrame is the moment.
    void BeforeFrame(const TWorld& world);

    // The figures of the frame that RunFrame has just run, with the product parameters of
    // the settings and the markets the frame painted with (no market, no rents). Nothing
    // may change the grid in between: the plots are read from the copies the exchange
    // packed, where the world holds them for every cell. Swaps counts against the last
    // BeforeFrame since the last AfterFrame, if it saw this grid.
    // The plots are read from the frame's exchange where the caller has its scratch, packed
    // close for the caches, and from the cells otherwise; so are the states from before
    // the exchange, where it kept them (KeepStatesBefore), in place of BeforeFrame's.
    const TLandscapeFigures& AfterFrame(const TWorld& world, const TSettings& settings, int64_t frame,
                                        const TExchangeScratch* exchanged = nullptr);

    // Before a frame is measured, only the counts hold: every other figure waits for the
    // distances of a painting pass and the states of an exchange.
    const TLandscapeFigures& CountOnly(const TWorld& world, int64_t frame);

    const TLandscapeFigures& Figures() const { return figures_; }

    // Plots per distance, by kind. Distances from 0 up to here are counted in a table;
    // one plot farther out sorts the frame's plots instead.
    static constexpr int32_t CountedDistances = 2048;

private:
    using TKindCounts = std::array<int32_t, LandKindCount>;

    std::vector<int32_t> before_;
    bool haveBefore_ = false;
    // All zero between calls: each call clears what it counted once it is done with it.
    std::vector<TKindCounts> perDistance_;
    // For far markets: distance and kind of every plot, packed to sort.
    std::vector<uint64_t> farKeys_;
    TLandscapeFigures figures_;
};
