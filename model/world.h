#pragma once

#include "agenten.h"
#include "cell.h"
#include "numeric.h"

#include <cstdint>
#include <vector>

// Everything a run changes, but the sliders: what a dump shows. The window owns one; the
// frame's working storage is kept beside it (TFrameScratch, frame.h). Every draw is taken
// from the world's own random state, so that worlds in one process run as if each were alone.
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

    TRandom Rand;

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
