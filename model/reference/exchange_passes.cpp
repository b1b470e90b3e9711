/*
 * Runs one land exchange round as passes over world.Cells that share each cell's Offer and Won
 * lists. CollectOffers fills the plots' offer lists, AwardOffers copies each plot's best offers
 * into the offering cells' won lists, and SwapLandUse swaps states and then calls ClearOffers, so
 * the passes must run in that order.
 */
#include "exchange_passes.h"

#include <cstddef>
#include <limits>

namespace reference {

void CollectOffers(TWorld& world, const TSettings& settings)
{
    for (TCell& c : world.Cells) {
        if (c.State >= NoCrop)
            continue;
        c.setNachbKoordi(world.Rand, world.RowCount, world.ColCount, settings.ExchangeRadius());
        for (const TNachbSlot& slot : c.Nachb) {
            TCell& p = world.Cell(slot.Y, slot.X);
            // d is what c's own product would earn at plot p's distance; c offers only if d beats
            // both its own MaxRente and p's.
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
        // Every offer equal to this maximum wins, so one plot can be won by several cells at once.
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
        // The first index holding the largest won rent; later ties do not replace it.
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

} // namespace reference
