#include "raster_canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

uint32_t ToPixel(TColor c)
{
    return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

TColor FromPixel(uint32_t p)
{
    return (p >> 16 & 0xFFu) | (p & 0xFF00u) | (p & 0xFFu) << 16;
}

// Corners in any order, as the desktop canvas takes them; false for an empty shape.
bool Normalize(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return x1 != x2 && y1 != y2;
}

// Pixels [0, n) of source to target. Blocks of four, the last one ending at n and perhaps
// overlapping the one before, which it then writes again with the same pixels.
void CopyRun(uint32_t* target, const uint32_t* source, int64_t n)
{
    constexpr int64_t block = 4;
    if (n < block) {
        for (int64_t i = 0; i < n; ++i)
            target[i] = source[i];
        return;
    }
    for (int64_t i = 0; i < n - block; i += block)
        std::memcpy(target + i, source + i, block * sizeof(uint32_t));
    std::memcpy(target + n - block, source + n - block, block * sizeof(uint32_t));
}

} // namespace

TRasterCanvas::TRasterCanvas(int32_t width, int32_t height)
    : width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), ToPixel(0xFFFFFF))
{
}

TColor TRasterCanvas::PixelAt(int32_t x, int32_t y) const
{
    return FromPixel(pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

void TRasterCanvas::CopyFrom(const TRasterCanvas& source)
{
    std::memcpy(pixels_.data(), source.pixels_.data(), pixels_.size() * sizeof(uint32_t));
}

void TRasterCanvas::Span(int32_t y, int32_t x1, int32_t x2, uint32_t pixel)
{
    if (y < 0 || y >= height_)
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_);
    if (x1 >= x2)
        return;
    uint32_t* row = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    std::fill(row + x1, row + x2, pixel);
}

// Corners are 32-bit model values; the arithmetic below is 64-bit so that no corner can
// overflow it, and everything off the bitmap is clipped.
void TRasterCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Normalize(x1, y1, x2, y2))
        return;
    const uint32_t pen = ToPixel(penColor_);
    const uint32_t brush = ToPixel(brushColor_);
    const int64_t top = std::max<int64_t>(y1, 0);
    const int64_t bottom = std::min<int64_t>(y2, height_); // exclusive
    for (int64_t y = top; y < bottom; ++y) {
        const auto row = static_cast<int32_t>(y);
        if (y == y1 || y == int64_t{y2} - 1) {
            Span(row, x1, x2, pen);
        } else {
            Span(row, x1, x1 + 1, pen);
            Span(row, x1 + 1, x2 - 1, brush);
            Span(row, x2 - 1, x2, pen);
        }
    }
}

// Why this is Rectangle's picture: with 0 < pitch <= size each square covers the tail of
// the one before, so square i keeps [left_i, left_i+1) (the last keeps all of itself),
// and within that it is outline at left_i, brush inside, and outline at its own right
// edge if that is kept. The outline rows are outline across, and all other rows alike.
void TRasterCanvas::SquareRow(int32_t left, int32_t pitch, int32_t size, int32_t y1, int32_t y2,
                              const TColor* brushes, size_t count, int32_t clipY1, int32_t clipY2)
{
    if (y1 > y2)
        std::swap(y1, y2);
    if (count == 0 || y1 == y2)
        return;
    const int64_t top = std::max<int64_t>({y1, clipY1, 0});
    const int64_t bottom = std::min<int64_t>({y2, clipY2, height_});
    if (top >= bottom)
        return;
    const uint32_t pen = ToPixel(penColor_);
    const int64_t first = left;
    const int64_t last = first + static_cast<int64_t>(count - 1) * pitch;
    auto rowAt = [this](int64_t y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); };
    auto put = [this](uint32_t* row, int64_t from, int64_t to, uint32_t pixel) {
        from = std::max<int64_t>(from, 0);
        to = std::min<int64_t>(to, width_);
        if (from < to)
            std::fill(row + from, row + to, pixel);
    };
    const uint32_t* inside = nullptr;
    for (int64_t y = top; y < bottom; ++y) {
        uint32_t* row = rowAt(y);
        if (y == y1 || y == int64_t{y2} - 1) {
            put(row, first, last + size, pen);
        } else if (inside != nullptr) {
            const int64_t from = std::max<int64_t>(first, 0);
            const int64_t to = std::min<int64_t>(last + size, width_);
            if (from < to)
                std::copy(inside + from, inside + to, row + from);
        } else {
            constexpr int64_t block = 4;
            for (size_t i = 0; i < count; ++i) {
                const int64_t x = first + static_cast<int64_t>(i) * pitch;
                const int64_t kept = i + 1 < count ? x + pitch : x + size;
                const int64_t rightEdge = x + size - 1;
                // A square that keeps no right edge, as all but the last where squares overlap,
                // on the row with room to spare: its brush in blocks of four, the last perhaps
                // spilling into the next square, which covers that next, as it keeps at least
                // the pitch and the pitch is a block or more.
                if (rightEdge >= kept && pitch >= block && x >= 0 && kept + block <= width_) {
                    const uint32_t brush = ToPixel(brushes[i]);
                    row[x] = pen;
                    for (int64_t at = x + 1; at < kept; at += block)
                        std::fill_n(row + at, block, brush);
                    continue;
                }
                put(row, x, x + 1, pen);
                put(row, x + 1, std::min(rightEdge, kept), ToPixel(brushes[i]));
                if (rightEdge < kept && rightEdge > x)
                    put(row, rightEdge, rightEdge + 1, pen);
            }
            inside = row;
        }
    }
}

namespace {

// The ellipse inscribed in a box; the centre and half-axes are exact in a double.
struct TEllipseBox {
    int64_t x1, x2;
    double cx, cy, a, b;

    TEllipseBox(int64_t left, int64_t top, int64_t right, int64_t bottom)
        : x1(left), x2(right), cx((double(left) + double(right)) / 2), cy((double(top) + double(bottom)) / 2),
          a((double(right) - double(left)) / 2), b((double(bottom) - double(top)) / 2)
    {
    }
};

// Distance from v to the nearest integer.
double IntegerGap(double v)
{
    return std::fabs(v - std::nearbyint(v));
}

// Inside span [left, right) of row y, empty when left >= right. gap, when given, is
// lowered to the distance of the rounded edges from the nearest integer.
void InsideSpan(const TEllipseBox& e, int64_t y, int64_t& left, int64_t& right, double* gap = nullptr)
{
    const double dy = (double(y) + 0.5 - e.cy) / e.b;
    const double q = 1 - dy * dy;
    if (q < 0) {
        left = right = 0;
        return;
    }
    const double half = e.a * std::sqrt(q);
    const double leftEdge = e.cx - half - 0.5;
    const double rightEdge = e.cx + half - 0.5;
    if (gap != nullptr)
        *gap = std::min({*gap, IntegerGap(leftEdge), IntegerGap(rightEdge)});
    left = static_cast<int64_t>(std::ceil(leftEdge));
    right = static_cast<int64_t>(std::floor(rightEdge)) + 1;
    left = std::max<int64_t>(left, e.x1);
    right = std::min<int64_t>(right, e.x2);
}

} // namespace

template <typename Put>
void TRasterCanvas::ForRows(int64_t y1, int64_t y2, Put put)
{
    const int64_t top = std::max<int64_t>(y1, 0);
    const int64_t bottom = std::min<int64_t>(y2, height_);
    for (int64_t y = top; y < bottom; ++y)
        put(y, pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_));
}

// A pixel belongs to the ellipse inscribed in the box when its centre lies inside; the
// pixels of the shape that touch its edge (4-neighbourhood) take the pen.
void TRasterCanvas::AnyEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Normalize(x1, y1, x2, y2))
        return;
    const int64_t width = int64_t{x2} - x1;
    const int64_t height = int64_t{y2} - y1;
    if (width > MaxReusedEllipse || height > MaxReusedEllipse) {
        PlainEllipse(x1, y1, x2, y2);
        return;
    }
    if (shape_.Width != width || shape_.Height != height)
        ShapeEllipse(width, height);
    if (!shape_.Reusable) {
        PlainEllipse(x1, y1, x2, y2);
        return;
    }
    // Read one by one: each was mostly just set on its own, and one wide read of both, as
    // the compiler would make it, would wait for both stores to retire.
    const TColor pen = penColor_;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const TColor brush = brushColor_;
    // Compared as set, so that a repeat converts no colour.
    if (!shape_.Painted || shape_.Pen != pen || shape_.Brush != brush)
        PaintShape();
    // Each row is one copy of the painted row, which holds PutEllipseRow's three runs; both
    // are clipped to the same columns, so the same pixels come out.
    if (x1 >= 0 && x2 <= width_ && y1 >= 0 && y2 <= height_) {
        // Wholly on the bitmap: nothing to clip.
        if (shape_.Listed) {
            PutListedShape(x1, y1);
            return;
        }
        for (size_t r = 0; r < static_cast<size_t>(height); ++r) {
            const TEllipseRow& row = shape_.Rows[r];
            uint32_t* line = pixels_.data() + (static_cast<size_t>(y1) + r) * static_cast<size_t>(width_) +
                             static_cast<size_t>(x1);
            CopyRun(line + row.Left, shape_.Pixels.data() + r * MaxReusedEllipse + row.Left, row.Right - row.Left);
        }
        return;
    }
    const int64_t left = x1;
    ForRows(y1, y2, [&](int64_t y, uint32_t* line) {
        const auto r = static_cast<size_t>(y - y1);
        const TEllipseRow& row = shape_.Rows[r];
        const uint32_t* painted = shape_.Pixels.data() + r * MaxReusedEllipse;
        const int64_t from = std::max<int64_t>(row.Left, -left);
        const int64_t to = std::min<int64_t>(row.Right, width_ - left);
        if (from < to)
            CopyRun(line + (left + from), painted + from, to - from);
    });
}

// Each run of the painted rows as stores of four pixels, or of two where it is shorter, the
// last one ending at the run's end and perhaps overlapping the one before, which it writes
// again with the same pixels.
void TRasterCanvas::ListShape()
{
    shape_.Listed = shape_.Width <= MaxListedEllipse && shape_.Height <= MaxListedEllipse;
    shape_.QuadCount = 0;
    shape_.PairCount = 0;
    shape_.SingleCount = 0;
    for (size_t r = 0; shape_.Listed && r < static_cast<size_t>(shape_.Height); ++r) {
        const uint32_t* painted = shape_.Pixels.data() + r * MaxReusedEllipse;
        const TEllipseRow& row = shape_.Rows[r];
        const size_t rowOffset = r * static_cast<size_t>(width_);
        const int64_t length = row.Right - row.Left;
        if (length == 1) {
            shape_.Singles[shape_.SingleCount++] = {rowOffset + static_cast<size_t>(row.Left), painted[row.Left]};
            continue;
        }
        const int64_t step = length >= 4 ? 4 : 2;
        for (int64_t x = row.Left; x < row.Right; x += step) {
            const auto at = static_cast<size_t>(std::min(x, row.Right - step));
            if (step == 4) {
                TEllipseShape::TQuadStore& quad = shape_.Quads[shape_.QuadCount++];
                quad.Offset = rowOffset + at;
                std::memcpy(quad.Pixels, painted + at, sizeof quad.Pixels);
            } else {
                uint64_t pair = 0;
                std::memcpy(&pair, painted + at, sizeof pair);
                shape_.Pairs[shape_.PairCount++] = {rowOffset + at, pair};
            }
        }
    }
}

// Why a shape drawn at the origin may be moved to any box of its size: a row's distance
// from the centre, and so the half-width of the inside, is exact whatever the place, as
// the centre and every pixel centre are multiples of ½ below 2^33. Only the two rounded
// edges, centre ∓ half-width − ½, are rounded at the box's own magnitude, off by at most
// 2^-20 for 32-bit corners; when each lies more than 2^-19 from an integer at the origin,
// ceil and floor come out the same anywhere, shifted by the corner.
void TRasterCanvas::ShapeEllipse(int64_t width, int64_t height)
{
    shape_.Width = width;
    shape_.Height = height;
    double gap = 1;
    for (int64_t y = 0; y < height; ++y)
        shape_.Rows[static_cast<size_t>(y)] = EllipseRow(0, 0, width, height, y, &gap);
    shape_.Reusable = gap > 0x1p-19;
    shape_.Painted = false;
    shape_.Listed = false;
}

// The pixels PutEllipseRow gives the shape's rows, kept until the size or a colour changes.
void TRasterCanvas::PaintShape()
{
    const uint32_t pen = ToPixel(penColor_);
    const uint32_t brush = ToPixel(brushColor_);
    for (size_t r = 0; r < static_cast<size_t>(shape_.Height); ++r) {
        uint32_t* painted = shape_.Pixels.data() + r * MaxReusedEllipse;
        const TEllipseRow& row = shape_.Rows[r];
        for (int64_t x = row.Left; x < row.Right; ++x)
            painted[x] = x >= row.InnerLeft && x < row.InnerRight ? brush : pen;
    }
    shape_.Painted = true;
    shape_.Pen = penColor_;
    shape_.Brush = brushColor_;
    ListShape();
}

void TRasterCanvas::PlainEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Normalize(x1, y1, x2, y2))
        return;
    const uint32_t pen = ToPixel(penColor_);
    const uint32_t brush = ToPixel(brushColor_);
    ForRows(y1, y2, [&](int64_t y, uint32_t* line) {
        PutEllipseRow(line, EllipseRow(x1, y1, x2, y2, y, nullptr), pen, brush);
    });
}

TRasterCanvas::TEllipseRow TRasterCanvas::EllipseRow(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t y,
                                                     double* gap)
{
    const TEllipseBox e(x1, y1, x2, y2);
    int64_t l, r, lu, ru, ld, rd;
    InsideSpan(e, y, l, r, gap);
    if (l >= r)
        return TEllipseRow{};
    InsideSpan(e, y - 1, lu, ru, gap);
    InsideSpan(e, y + 1, ld, rd, gap);
    if (lu >= ru)
        lu = ru = 0;
    if (ld >= rd)
        ld = rd = 0;
    // Inner pixels have neighbours above and below inside: [max(l, lu, ld) + 1, min(...) - 1).
    const int64_t innerL = std::max({l + 1, lu, ld});
    const int64_t innerR = std::min({r - 1, ru, rd});
    if (innerL >= innerR || lu >= ru || ld >= rd)
        return TEllipseRow{l, r, r, r};
    return TEllipseRow{l, innerL, innerR, r};
}

void TRasterCanvas::PutEllipseRow(uint32_t* line, const TEllipseRow& row, uint32_t pen, uint32_t brush)
{
    if (row.Left >= row.Right)
        return;
    // The row lies on the bitmap; its runs are clipped to the bitmap's width.
    auto put = [&](int64_t from, int64_t to, uint32_t pixel) {
        from = std::max<int64_t>(from, 0);
        to = std::min<int64_t>(to, width_);
        if (from < to)
            std::fill(line + from, line + to, pixel);
    };
    put(row.Left, row.InnerLeft, pen);
    put(row.InnerLeft, row.InnerRight, brush);
    put(row.InnerRight, row.Right, pen);
}
