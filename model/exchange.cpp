#include "exchange.h"

#include <algorithm>
#include <cstddef>
#include <limits>

void CollectOffers(TWorld& world, const TSettings& settings)
{
    for (TCell& c : world.Cells) {
        if (c.State >= NoCrop)
            continue;
        c.setNachbKoordi(world.RowCount, world.ColCount, settings.ExchangeRadius());
        for (const TNachbSlot& slot : c.Nachb) {
            TCell& p = world.Cell(slot.Y, slot.X);
            const int32_t d = c.CalcRente(c.State, p.Distance);
            if (c.MaxRente < d && p.MaxRente < d) {
                p.OfferCells.push_back(&c);
                p.OfferRents.push_back(d);
            }
        }
    }
}

void AwardOffers(TWorld& world)
{
    for (TCell& p : world.Cells) {
        if (p.OfferCells.empty())
            continue;
        int32_t m = -std::numeric_limits<int32_t>::max();
        for (const int32_t rent : p.OfferRents)
            if (rent > m)
                m = rent;
        for (size_t i = 0; i < p.OfferCells.size(); ++i) {
            if (p.OfferRents[i] == m) {
                p.OfferCells[i]->WonCells.push_back(&p);
                p.OfferCells[i]->WonRents.push_back(m);
            }
        }
    }
}

void SwapLandUse(TWorld& world)
{
    for (TCell& c : world.Cells) {
        if (c.WonCells.empty())
            continue;
        size_t best = 0;
        for (size_t i = 1; i < c.WonRents.size(); ++i)
            if (c.WonRents[i] > c.WonRents[best])
                best = i;
        TCell& w = *c.WonCells[best];
        const int32_t t = w.State;
        w.State = c.State;
        c.State = t;
    }
    ClearOffers(world);
}

void ClearOffers(TWorld& world)
{
    for (TCell& cell : world.Cells) {
        cell.OfferCells.clear();
        cell.OfferRents.clear();
        cell.WonCells.clear();
        cell.WonRents.clear();
    }
}

namespace {

// No offer can be this low: an offer beats the plot's own rent.
constexpr int32_t NoOffer = std::numeric_limits<int32_t>::min();
constexpr size_t SlotCount = sizeof(TBaseCell::Nachb) / sizeof(TNachbSlot);

// Each plot's distance and rent, which the offers read at random, packed close.
void PackPlots(TWorld& world)
{
    world.PlotRent.resize(world.Cells.size());
    for (size_t i = 0; i < world.Cells.size(); ++i)
        world.PlotRent[i] = {world.Cells[i].Distance, world.Cells[i].MaxRente};
}

size_t PlotIndex(const TWorld& world, const TNachbSlot& slot)
{
    return static_cast<size_t>(slot.Y) * static_cast<size_t>(world.ColCount) + static_cast<size_t>(slot.X);
}

} // namespace

// Why it swaps as the three passes do: AwardOffers gives a cell every plot where its offer
// ties the plot's greatest, in plot order, and SwapLandUse takes the first of the greatest
// of those. So the cell takes, among the plots where its offer equals the plot's greatest,
// the one of greatest rent and of lowest index, which the greatest offers and the cell's
// own offers decide; none of them depends on a state that the swaps change.
void ExchangeLand(TWorld& world, const TSettings& settings)
{
    PackPlots(world);
    const size_t n = world.Cells.size();
    world.BestOffer.assign(n, NoOffer);
    world.Offers.clear();
    world.Offers.reserve(n * SlotCount);

    for (size_t i = 0; i < n; ++i) {
        TCell& c = world.Cells[i];
        if (c.State >= NoCrop)
            continue;
        c.setNachbKoordi(world.RowCount, world.ColCount, settings.ExchangeRadius());
        // Weighed into locals first, so that no store can alias the cell's own figures.
        size_t plots[SlotCount];
        int32_t rents[SlotCount];
        for (size_t k = 0; k < SlotCount; ++k) {
            plots[k] = PlotIndex(world, c.Nachb[k]);
            const TWorld::TPlotRent& p = world.PlotRent[plots[k]];
            const int32_t d = c.CalcRente(c.State, p.Distance);
            rents[k] = c.MaxRente < d && p.MaxRente < d ? d : NoOffer;
        }
        for (size_t k = 0; k < SlotCount; ++k) {
            if (rents[k] == NoOffer)
                continue;
            world.Offers.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(plots[k]), rents[k]});
            world.BestOffer[plots[k]] = std::max(world.BestOffer[plots[k]], rents[k]);
        }
    }

    // Cell by cell in grid order; the swaps change states as they go, which no offer reads.
    const auto& offers = world.Offers;
    for (size_t j = 0; j < offers.size();) {
        const uint32_t cell = offers[j].Cell;
        size_t won = n;
        int32_t wonRent = NoOffer;
        for (; j < offers.size() && offers[j].Cell == cell; ++j) {
            const TWorld::TOffer& o = offers[j];
            if (o.Rent != world.BestOffer[o.Plot])
                continue;
            if (won == n || o.Rent > wonRent || (o.Rent == wonRent && o.Plot < won)) {
                won = o.Plot;
                wonRent = o.Rent;
            }
        }
        if (won != n)
            std::swap(world.Cells[won].State, world.Cells[cell].State);
    }
}
