#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

// A bitmap with its canvas. Pixels are kept as 0xFFRRGGBB, the layout that a 32-bit RGB
// image of the GUI shows without conversion; colours cross the canvas as 0x00BBGGRR.
class TRasterCanvas final : public TCanvas {
public:
    TRasterCanvas(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const uint32_t* Pixels() const { return pixels_.data(); }
    uint32_t* Pixels() { return pixels_.data(); }

    // The colour at (x, y) as 0x00BBGGRR.
    TColor PixelAt(int32_t x, int32_t y) const;

    // The plain block copy of a bitmap of the same size.
    void CopyFrom(const TRasterCanvas& source);

    TColor PenColor() const { return penColor_; }
    TColor BrushColor() const { return brushColor_; }
    int32_t PenWidth() const { return penWidth_; }

    void SetPenColor(TColor color) override { penColor_ = color; }
    void SetPenWidth(int32_t width) override { penWidth_ = width; }
    void SetPenStyle(TPenStyle style) override { penStyle_ = style; }
    void SetBrushColor(TColor color) override { brushColor_ = color; }

    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;

private:
    // Pixels [x1, x2) of row y, clipped to the bitmap.
    void Span(int32_t y, int32_t x1, int32_t x2, uint32_t pixel);

    int32_t width_;
    int32_t height_;
    std::vector<uint32_t> pixels_;
    TColor penColor_ = clBlack;
    TColor brushColor_ = 0xFFFFFF;
    int32_t penWidth_ = 1;
    TPenStyle penStyle_ = TPenStyle::Solid;
};
