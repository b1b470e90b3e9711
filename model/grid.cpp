/*
 * Lays out a new grid of cells in row-major order, each given its place, size and a land use drawn
 * from the shares, and draws each one on the canvas. Afterwards the product parameters are copied
 * from the settings into every cell. CopyProductParam overwrites one parameter of one product
 * across all cells, and FreeCells empties the cell list.
 */
#include "grid.h"

#include "numeric.h"
#include "wrap.h"

void CreateCells(TWorld& world, const TSettings& settings, TCanvas& canvas)
{
    world.Cells.clear();
    world.Cells.reserve(static_cast<size_t>(world.RowCount) * static_cast<size_t>(world.ColCount));
    for (int32_t r = 0; r < world.RowCount; ++r) {
        for (int32_t c = 0; c < world.ColCount; ++c) {
            const int32_t a = world.Rand.Random(100); // taken before the cell is made
            TCell& cell = world.Cells.emplace_back();
            cell.PositionX = c * 10 + 5;
            cell.PositionY = r * 10 + 5;
            cell.ReihPosY = r;
            cell.SpaltPosX = c;
            cell.Size = 6;
            const int32_t g = settings.Share(0);
            const int32_t n = settings.Share(1);
            const int32_t w = settings.Share(2);
            // The thresholds are cumulative: shares 30, 20 and 10 put draws 0–29 in state 0, 30–49
            // in 1, 50–59 in 2, and the rest in NoCrop.
            if (a < g)
                cell.State = 0;
            else if (a < WrapAdd(g, n))
                cell.State = 1;
            else if (a < WrapAdd(WrapAdd(g, n), w))
                cell.State = 2;
            else
                cell.State = NoCrop;
            cell.Draw(canvas);
        }
    }
    for (int32_t p = 0; p < ProductCount; ++p) {
        SetAnbauErtr(world, settings, p);
        SetErzeugKost(world, settings, p);
        SetMarktPr(world, settings, p);
        SetTranspKost(world, settings, p);
    }
}

void CopyProductParam(TWorld& world, const TSettings& settings, TProductParam param, int32_t product)
{
    for (TCell& cell : world.Cells)
        cell.Param(param, product) = settings.ProductParam(param, product);
}

void FreeCells(TWorld& world)
{
    // Last to first; the grid keeps its shape.
    while (!world.Cells.empty())
        world.Cells.pop_back();
}
