#pragma once

#include "fixed_settings.h"

#include "cell.h"
#include "frame.h"
#include "grid.h"
#include "numeric.h"
#include "../random_replay.h"
#include "raster_canvas.h"
#include "start_up.h"
#include "world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// Draws through the canvas interface, as any canvas other than the bitmap is drawn on, and
// every ellipse the plain way, row by row, whatever shape the bitmap could reuse.
class TPlainEllipseCanvas final : public TCanvas {
public:
    explicit TPlainEllipseCanvas(TRasterCanvas& canvas) : canvas_(canvas) {}
    void SetPenColor(TColor color) override { canvas_.SetPenColor(color); }
    void SetPenWidth(int32_t width) override { canvas_.SetPenWidth(width); }
    void SetPenStyle(TPenStyle style) override { canvas_.SetPenStyle(style); }
    void SetBrushColor(TColor color) override { canvas_.SetBrushColor(color); }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { canvas_.Rectangle(x1, y1, x2, y2); }
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { canvas_.PlainEllipse(x1, y1, x2, y2); }

private:
    TRasterCanvas& canvas_;
};

// Every world draws from its own random state, which starts at 0 as the program's does; Rand
// is the same for the draws a test takes apart from any world.
class SeededTest : public ::testing::Test {
protected:
    TRandom Rand;
};

template <typename Param>
class SeededParamTest : public SeededTest, public ::testing::WithParamInterface<Param> {};

// Whether two bitmaps of the same size hold the same pixels.
inline bool SamePixels(const TRasterCanvas& a, const TRasterCanvas& b)
{
    return std::equal(a.Pixels(), a.Pixels() + static_cast<size_t>(a.Width()) * static_cast<size_t>(a.Height()),
                      b.Pixels());
}

// A value of [lo, hi] from the tests' own generator, apart from the model's random state.
inline int32_t Uniform(std::mt19937& random, int64_t lo, int64_t hi)
{
    return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(lo, hi)(random));
}

// A grid laid out as CreateCells lays it out, without draws or drawing: every cell with
// product A and the parameters of the settings.
inline void MakeGrid(TWorld& world, int32_t rows, int32_t cols, const TFixedSettings& settings)
{
    world.RowCount = rows;
    world.ColCount = cols;
    world.Cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), TCell{});
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            TCell& cell = world.Cell(r, c);
            cell.ReihPosY = r;
            cell.SpaltPosX = c;
            cell.PositionX = c * 10 + 5;
            cell.PositionY = r * 10 + 5;
            cell.Size = 6;
            for (int32_t p = 0; p < ProductCount; ++p) {
                cell.AnbauErtr[p] = settings.Params[0][p];
                cell.ErzeugKost[p] = settings.Params[1][p];
                cell.MarktPr[p] = settings.Params[2][p];
                cell.TranspKost[p] = settings.Params[3][p];
            }
        }
    }
}

// The window's start-up: its display image, start-up sliders, one market.
struct StartUpWorld {
    TFixedSettings settings;
    TWorld world;
    TFrameScratch scratch;
    TRasterCanvas display{ImageWidth, ImageHeight};
    TRasterCanvas backBuffer{ImageWidth, ImageHeight};

    void Build()
    {
        SizeWorld(world, ImageLeft, ImageTop, ImageWidth, ImageHeight);
        CreateCells(world, settings, display);
        AddMarkt(world, display, 400, 300);
    }

    // Cells per state: A, B, C, none.
    std::vector<int> StateCounts() const
    {
        std::vector<int> counts(4, 0);
        for (const TCell& cell : world.Cells)
            ++counts[cell.State == NoCrop ? 3 : cell.State];
        return counts;
    }
};
