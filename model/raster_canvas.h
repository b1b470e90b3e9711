#pragma once

#include "canvas.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // The pixels of the two bitmaps, of the same size, change places; each canvas keeps its
    // pen, brush and shapes.
    void SwapPixels(TRasterCanvas& other) { pixels_.swap(other.pixels_); }

    TColor PenColor() const { return penColor_; }
    TColor BrushColor() const { return brushColor_; }
    int32_t PenWidth() const { return penWidth_; }

    void SetPenColor(TColor color) override { penColor_ = color; }
    void SetPenWidth(int32_t width) override { penWidth_ = width; }
    void SetPenStyle(TPenStyle style) override { penStyle_ = style; }
    void SetBrushColor(TColor color) override { brushColor_ = color; }

    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        // The last box size again, in the colours it was painted in and wholly on the
        // bitmap, as markets mostly come: its listed stores, here where the calls that set
        // the colours are seen and nothing need be read back.
        if (shape_.Listed && x1 >= 0 && y1 >= 0 && x2 <= width_ && y2 <= height_ &&
            int64_t{x2} - x1 == shape_.Width && int64_t{y2} - y1 == shape_.Height && penColor_ == shape_.Pen &&
            brushColor_ == shape_.Brush) {
            PutListedShape(x1, y1);
            return;
        }
        AnyEllipse(x1, y1, x2, y2);
    }

    // Rows [clipY1, clipY2) of what Rectangle gives for squares i = 0 … count − 1 drawn in
    // turn, square i at [left + i·pitch, left + i·pitch + size) × [y1, y2) filled with
    // brushes[i], all outlined with the pen. For squares that overlap or touch, 0 < pitch <= size,
    // and a row that ends within 32 bits.
    void SquareRow(int32_t left, int32_t pitch, int32_t size, int32_t y1, int32_t y2, const TColor* brushes,
                   size_t count, int32_t clipY1, int32_t clipY2);
    // Ellipse worked out row by row for this box, as Ellipse does when it cannot reuse a shape.
    // Ellipse gives what this gives, which EllipseReuse (tests/model/raster_canvas_test.cpp)
    // holds it to.
    void PlainEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // The largest box, in both directions, whose ellipse is kept for reuse; and the largest
    // kept as a list of stores as well.
    static constexpr int32_t MaxReusedEllipse = 64;
    static constexpr int32_t MaxListedEllipse = 16;

private:
    // Pen over [Left, InnerLeft) and [InnerRight, Right), brush between; none when Left >= Right.
    struct TEllipseRow {
        int64_t Left = 0;
        int64_t InnerLeft = 0;
        int64_t InnerRight = 0;
        int64_t Right = 0;
    };
    // The rows of the last ellipse box size drawn, relative to the box's corner, and
    // whether they hold wherever the box is placed; with the rows' pixels in the pen and
    // brush they were last painted in, MaxReusedEllipse apart.
    struct TEllipseShape {
        int64_t Width = 0;
        int64_t Height = 0;
        bool Reusable = false;
        std::array<TEllipseRow, MaxReusedEllipse> Rows;
        bool Painted = false;
        TColor Pen = 0;
        TColor Brush = 0;
        std::array<uint32_t, MaxReusedEllipse * MaxReusedEllipse> Pixels{};
        // For a small shape, its painted pixels as stores at their offsets from the box's
        // corner on this bitmap: of four along a run of at least four, else of two, and a
        // run of one pixel as a store of one.
        struct TQuadStore {
            size_t Offset;
            uint32_t Pixels[4];
        };
        struct TPairStore {
            size_t Offset;
            uint64_t Pixels;
        };
        struct TPixelStore {
            size_t Offset;
            uint32_t Pixel;
        };
        bool Listed = false;
        size_t QuadCount = 0;
        size_t PairCount = 0;
        size_t SingleCount = 0;
        std::array<TQuadStore, MaxListedEllipse * MaxListedEllipse / 4> Quads{};
        std::array<TPairStore, 2 * MaxListedEllipse> Pairs{};
        std::array<TPixelStore, MaxListedEllipse> Singles{};
    };

    // Pixels [x1, x2) of row y, clipped to the bitmap.
    void Span(int32_t y, int32_t x1, int32_t x2, uint32_t pixel);
    // Row y of the ellipse in the box; gap, when given, is lowered to the distance of the
    // row's rounded edges from an integer.
    static TEllipseRow EllipseRow(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t y, double* gap);
    // Calls put(y, line) for the rows y of [y1, y2) on the bitmap, line being row y's pixels.
    template <typename Put>
    void ForRows(int64_t y1, int64_t y2, Put put);
    void PutEllipseRow(uint32_t* line, const TEllipseRow& row, uint32_t pen, uint32_t brush);
    void ShapeEllipse(int64_t width, int64_t height);
    void PaintShape();
    void ListShape();
    void AnyEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The listed shape with its box's corner at (x1, y1).
    void PutListedShape(int32_t x1, int32_t y1)
    {
        uint32_t* corner =
            pixels_.data() + static_cast<size_t>(y1) * static_cast<size_t>(width_) + static_cast<size_t>(x1);
        // Counts in locals: the stores may alias the shape for all the compiler knows.
        const size_t quads = shape_.QuadCount;
        const size_t pairs = shape_.PairCount;
        const size_t singles = shape_.SingleCount;
        for (size_t i = 0; i < quads; ++i)
            std::memcpy(corner + shape_.Quads[i].Offset, shape_.Quads[i].Pixels, sizeof shape_.Quads[i].Pixels);
        for (size_t i = 0; i < pairs; ++i)
            std::memcpy(corner + shape_.Pairs[i].Offset, &shape_.Pairs[i].Pixels, sizeof(uint64_t));
        for (size_t i = 0; i < singles; ++i)
            corner[shape_.Singles[i].Offset] = shape_.Singles[i].Pixel;
    }

    int32_t width_;
    int32_t height_;
    std::vector<uint32_t> pixels_;
    TColor penColor_ = clBlack;
    TColor brushColor_ = 0xFFFFFF;
    int32_t penWidth_ = 1;
    TPenStyle penStyle_ = TPenStyle::Solid;
    TEllipseShape shape_;
};
