#pragma once

#include "cell.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// No offer can be this low: an offer beats the plot's own rent.
constexpr int32_t NoOffer = std::numeric_limits<int32_t>::min();
constexpr size_t SlotCount = sizeof(TBaseCell::Nachb) / sizeof(TNachbSlot);

// CalcRente of a cell's own product as a line in the distance: the transport term's two
// factors multiplied first, which wraps to the same low 32 bits.
struct TRentLine {
    explicit TRentLine(const TCell& c)
        : Earned(static_cast<uint32_t>(
              WrapMul(WrapSub(c.MarktPr[c.State], c.ErzeugKost[c.State]), c.AnbauErtr[c.State]))),
          PerDistance(static_cast<uint32_t>(c.AnbauErtr[c.State]) * static_cast<uint32_t>(c.TranspKost[c.State]))
    {
    }

    int32_t operator()(int32_t distance) const
    {
        return static_cast<int32_t>(Earned - static_cast<uint32_t>(distance) * PerDistance);
    }

    uint32_t Earned;
    uint32_t PerDistance;
};

// A plot's figures that offers are weighed against.
struct TPlotFigure {
    int32_t Distance;
    int32_t MaxRente;
};

// The plots offers are weighed against: each one's distance and rent side by side, packed,
// so that one read fetches both.
struct TPlotFigures {
    const TPlotFigure* Plot;
    int32_t RowCount;
    int32_t ColCount;
};

// What reference::CollectOffers (reference/exchange_passes.h) does for one cell with a product: setNachbKoordi with the radius, then
// for each slot the plot it names and the rent offered there, or NoOffer. Returns the slots
// that offer, slot k as bit k. Step by step, for every grid.
uint32_t PlainSlotOffers(TCell& c, TRandom& rand, int32_t radius, const TPlotFigures& plots,
                         uint32_t (&plot)[SlotCount], int32_t (&rent)[SlotCount]);

// A cell's eight slots of a round as the slot weighing leaves them, kept only for a cell
// with an offer.
struct TCellOffers {
    uint32_t Cell;
    uint32_t Plot[SlotCount];
    int32_t Rent[SlotCount]; // NoOffer where the slot does not offer
};

// The slot weighing of every cell with a product, state[i] < NoCrop, in grid order, into
// record[0 …]: the record of a cell without an offer is written over by the next, as whether
// one offers is hard to foresee. The draws are taken from rand. Returns how many cells offered.
using TCollectSlots = size_t (*)(TCell* cells, const int32_t* state, size_t count, TRandom& rand, int32_t radius,
                                 const TPlotFigures& plots, TCellOffers* record);
size_t PlainCollectSlots(TCell* cells, const int32_t* state, size_t count, TRandom& rand, int32_t radius,
                         const TPlotFigures& plots, TCellOffers* record);
// The same with the eight slots weighed side by side (slot_offers_avx2.cpp), for a grid of
// fewer than 2^31 plots. SlotOffersTest and CollectSlots (tests/model/slot_offers_test.cpp)
// hold it to the plain one.
size_t Avx2CollectSlots(TCell* cells, const int32_t* state, size_t count, TRandom& rand, int32_t radius,
                        const TPlotFigures& plots, TCellOffers* record);

// The pass around a cell's slot weighing, which each build of it is compiled into.
template <auto SlotOffers>
size_t CollectSlots(TCell* cells, const int32_t* state, size_t count, TRandom& rand, int32_t radius,
                    const TPlotFigures& plots, TCellOffers* record)
{
    // The seed is kept in a local for the pass, which the stores to the cells and the record
    // cannot reach: it stays in a register from cell to cell.
    TRandom seed = rand;
    size_t offering = 0;
    for (size_t i = 0; i < count; ++i) {
        if (state[i] >= NoCrop)
            continue;
        TCellOffers& r = record[offering];
        r.Cell = static_cast<uint32_t>(i);
        offering += SlotOffers(cells[i], seed, radius, plots, r.Plot, r.Rent) != 0;
    }
    rand = seed;
    return offering;
}
