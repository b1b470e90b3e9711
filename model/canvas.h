#pragma once

#include <cstdint>

// 0x00BBGGRR: red in the low byte.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;

constexpr TColor Grey(int32_t v)
{
    return static_cast<TColor>(v) * 0x010101u;
}

constexpr TColor Rgb(int32_t r, int32_t g, int32_t b)
{
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

enum class TPenStyle { Solid };

// A drawing surface with a pen and a brush. Shapes are given by two corners, the right
// and bottom edges excluded, outlined with the pen and filled with the brush.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual void SetPenColor(TColor color) = 0;
    virtual void SetPenWidth(int32_t width) = 0;
    virtual void SetPenStyle(TPenStyle style) = 0;
    virtual void SetBrushColor(TColor color) = 0;

    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
};
