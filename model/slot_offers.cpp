/*
 * Weighs a cell's eight neighbour slots one at a time: it draws the neighbours, prices the cell's
 * own product at each neighbour plot's distance, and keeps that rent as an offer only where it
 * beats both the cell's rent and the plot's. PlainCollectSlots runs this over the grid through
 * CollectSlots.
 */
#include "slot_offers.h"

uint32_t PlainSlotOffers(TCell& c, TRandom& rand, int32_t radius, const TPlotFigures& plots,
                         uint32_t (&plot)[SlotCount], int32_t (&rent)[SlotCount])
{
    // Comes first: it fills c.Nachb, which the plot numbers read, and advances rand.
    c.setNachbKoordi(rand, plots.RowCount, plots.ColCount, radius);
    const TRentLine rentAt(c);
    const int32_t own = c.MaxRente;
    const auto cols = static_cast<uint32_t>(plots.ColCount);
    uint32_t offering = 0;
    for (size_t k = 0; k < SlotCount; ++k) {
        // Row × ColCount + column, e.g. Y 2, X 5 on 10 columns gives plot 25.
        plot[k] = static_cast<uint32_t>(c.Nachb[k].Y) * cols + static_cast<uint32_t>(c.Nachb[k].X);
        const int32_t d = rentAt(plots.Plot[plot[k]].Distance);
        // Both tests taken whole, without a branch between them: they are hard to foresee.
        const bool offers = (own < d) & (plots.Plot[plot[k]].MaxRente < d);
        rent[k] = offers ? d : NoOffer;
        // Any set bit makes CollectSlots keep this cell's record.
        offering |= uint32_t{offers} << k;
    }
    return offering;
}

size_t PlainCollectSlots(TCell* cells, const int32_t* state, size_t count, TRandom& rand, int32_t radius,
                         const TPlotFigures& plots, TCellOffers* record)
{
    return CollectSlots<PlainSlotOffers>(cells, state, count, rand, radius, plots, record);
}
