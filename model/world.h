#pragma once

#include "agenten.h"
#include "cell.h"
#include "nearest_market.h"
#include "slot_offers.h"

#include <cstdint>
#include <vector>

// Everything a run changes, but the random state and the sliders. The window owns one.
struct TWorld {
    int32_t RowCount = 0;
    int32_t ColCount = 0;
    // Row-major; empty between FreeCells and the next CreateCells.
    std::vector<TCell> Cells;

    // The band in which markets wrap.
    int32_t BoundLeft = 0;
    int32_t BoundTop = 0;
    int32_t BoundRight = 0;
    int32_t BoundBottom = 0;

    int32_t MouseRadius = 0;
    int32_t MouseX = 0;
    int32_t MouseY = 0;
    int32_t RepelSign = 1;
    bool Paused = false;

    TMarktList MarktList;
    TAgent* NewMarkt = nullptr;

    // Working storage of a frame's passes, kept so that a frame need not allocate.
    TNearestMarket NearestMarket;
    // Per point of the cells' lattice: its nearest market's Dist and index, −1 for none.
    std::vector<int32_t> PointDistance;
    std::vector<int32_t> PointMarkt;
    std::vector<TColor> CellFill; // per cell: its fill colour, packed for drawing whole rows
    // Per plot: what offers are weighed against, and the states the round swaps, packed.
    std::vector<TPlotFigure> PlotFigures;
    std::vector<int32_t> PlotState;
    std::vector<TCellOffers> Offers; // room for every cell; a round fills the front, in grid order
    std::vector<int32_t> BestOffer;  // per plot: the greatest rent offered to it this round

    TCell& Cell(int32_t row, int32_t col)
    {
        return Cells[static_cast<size_t>(row) * static_cast<size_t>(ColCount) + static_cast<size_t>(col)];
    }
};

// The grid's size and the wrap band follow from the display image's place and size.
void SizeWorld(TWorld& world, int32_t imageLeft, int32_t imageTop, int32_t imageWidth, int32_t imageHeight);

// Creates and initialises a market at (x, y), appends it and draws all markets on the
// canvas, so that the new one shows at once.
void AddMarkt(TWorld& world, TCanvas& canvas, int32_t x, int32_t y);

void DeleteMarkets(TWorld& world);
