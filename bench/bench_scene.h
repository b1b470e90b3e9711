#pragma once

#include "fixed_settings.h"
#include "frame.h"
#include "grid.h"
#include "raster_canvas.h"
#include "settings.h"
#include "start_up.h"
#include "world.h"

#include <cstdint>

// Van der Corput radical inverse: with bases 2 and 3 a Halton set, spread evenly over
// the image for any count and the same on every run.
inline double RadicalInverse(uint32_t i, uint32_t base)
{
    double inverse = 0;
    double scale = 1.0 / base;
    for (; i > 0; i /= base, scale /= base)
        inverse += (i % base) * scale;
    return inverse;
}

// The window's start-up with motion on and `marketCount` markets spread evenly, its frames
// run as the window runs them.
struct TBenchScene {
    TFixedSettings settings; // the window's start-up, with motion on
    TWorld world;
    TFrameScratch scratch;
    TRasterCanvas backBuffer{ImageWidth, ImageHeight};
    TRasterCanvas display{ImageWidth, ImageHeight};

    explicit TBenchScene(int32_t marketCount)
    {
        settings.MoveMarkets = true;
        SizeWorld(world, ImageLeft, ImageTop, ImageWidth, ImageHeight);
        backBuffer.SetBrushColor(clGreen);
        backBuffer.SetPenColor(clGreen);
        backBuffer.Rectangle(0, 0, ImageWidth, ImageHeight);
        CreateCells(world, settings, backBuffer);
        for (int32_t i = 0; i < marketCount; ++i) {
            const auto n = static_cast<uint32_t>(i) + 1;
            AddMarkt(world, display, static_cast<int32_t>(RadicalInverse(n, 2) * ImageWidth),
                     static_cast<int32_t>(RadicalInverse(n, 3) * ImageHeight));
        }
        world.MouseX = ImageWidth / 2;
        world.MouseY = ImageHeight / 2;
        world.MouseRadius = StartMouseRadius;
    }

    void Frame() { RunFrame(world, settings, scratch, backBuffer, display); }
};
