#include "exchange.h"

#include "slot_offers.h"

#include <algorithm>
#include <bit>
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

// Each plot's distance and rent, which the offers read at random, packed close.
TPlotFigures PackPlots(TWorld& world)
{
    world.PlotDistance.resize(world.Cells.size());
    world.PlotMaxRente.resize(world.Cells.size());
    for (size_t i = 0; i < world.Cells.size(); ++i) {
        world.PlotDistance[i] = world.Cells[i].Distance;
        world.PlotMaxRente[i] = world.Cells[i].MaxRente;
    }
    return {world.PlotDistance.data(), world.PlotMaxRente.data(), world.RowCount, world.ColCount};
}

} // namespace

// Why it swaps as the three passes do: AwardOffers gives a cell every plot where its offer
// ties the plot's greatest, in plot order, and SwapLandUse takes the first of the greatest
// of those. So the cell takes, among the plots where its offer equals the plot's greatest,
// the one of greatest rent and of lowest index, which the greatest offers and the cell's
// own offers decide; none of them depends on a state that the swaps change.
void ExchangeLand(TWorld& world, const TSettings& settings)
{
    const TPlotFigures plots = PackPlots(world);
    const size_t n = world.Cells.size();
    static const TSlotOffers wide = WideSlotOffers();
    const TSlotOffers slotOffers = wide && n < (size_t{1} << 31) ? wide : PlainSlotOffers;
    world.BestOffer.assign(n, NoOffer);
    world.Offers.resize(n * SlotCount);

    // Plain pointers: the stores below could otherwise alias the world's fields.
    TWorld::TOffer* offerSlot = world.Offers.data();
    int32_t* best = world.BestOffer.data();
    size_t offerCount = 0;
    for (size_t i = 0; i < n; ++i) {
        TCell& c = world.Cells[i];
        if (c.State >= NoCrop)
            continue;
        uint32_t plot[SlotCount];
        int32_t rent[SlotCount];
        for (uint32_t offering = slotOffers(c, settings.ExchangeRadius(), plots, plot, rent); offering != 0;
             offering &= offering - 1) {
            const auto k = static_cast<size_t>(std::countr_zero(offering));
            offerSlot[offerCount++] = {static_cast<uint32_t>(i), plot[k], rent[k]};
            best[plot[k]] = std::max(best[plot[k]], rent[k]);
        }
    }

    // Cell by cell in grid order; the swaps change states as they go, which no offer reads.
    const auto& offers = world.Offers;
    for (size_t j = 0; j < offerCount;) {
        const uint32_t cell = offers[j].Cell;
        size_t won = n;
        int32_t wonRent = NoOffer;
        for (; j < offerCount && offers[j].Cell == cell; ++j) {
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
