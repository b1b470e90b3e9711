/*
 * Sizes the grid and its wrap band from the display image, and adds markets to the world's list or
 * empties it, with NewMarkt pointing at the latest market.
 */
#include "world.h"

#include "numeric.h"
#include "wrap.h"

void SizeWorld(TWorld& world, int32_t imageLeft, int32_t imageTop, int32_t imageWidth, int32_t imageHeight)
{
    // Ten image units make one cell, rounded: a width of 1004 gives 100.4, so 100 columns.
    world.ColCount = Low32(Round(static_cast<long double>(imageWidth) / 10));
    world.RowCount = Low32(Round(static_cast<long double>(imageHeight) / 10));
    world.BoundLeft = WrapSub(imageLeft, 5);
    world.BoundTop = WrapSub(imageTop, 5);
    world.BoundRight = WrapSub(imageWidth, 5);
    world.BoundBottom = WrapSub(imageHeight, 5);
}

void AddMarkt(TWorld& world, TCanvas& canvas, int32_t x, int32_t y)
{
    auto markt = std::make_unique<TAgent>();
    InitMarkt(*markt, world.Rand, x, y);
    world.NewMarkt = markt.get();
    world.MarktList.push_back(std::move(markt));
    DrawMarkets(canvas, world.MarktList);
}

void DeleteMarkets(TWorld& world)
{
    // NewMarkt is cleared before the list is emptied, so that it never points at a removed market.
    world.NewMarkt = nullptr;
    while (!world.MarktList.empty())
        world.MarktList.pop_back();
}
