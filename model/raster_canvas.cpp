#include "raster_canvas.h"

#include <algorithm>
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

// A pixel belongs to the ellipse inscribed in the box when its centre lies inside; the
// pixels of the shape that touch its edge (4-neighbourhood) take the pen.
void TRasterCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Normalize(x1, y1, x2, y2))
        return;
    const double cx = (double(x1) + double(x2)) / 2;
    const double cy = (double(y1) + double(y2)) / 2;
    const double a = (double(x2) - double(x1)) / 2;
    const double b = (double(y2) - double(y1)) / 2;

    // Inside span [left, right) of row y, empty when left >= right.
    auto spanOf = [&](int64_t y, int64_t& left, int64_t& right) {
        const double dy = (double(y) + 0.5 - cy) / b;
        const double q = 1 - dy * dy;
        if (q < 0) {
            left = right = 0;
            return;
        }
        const double half = a * std::sqrt(q);
        left = static_cast<int64_t>(std::ceil(cx - half - 0.5));
        right = static_cast<int64_t>(std::floor(cx + half - 0.5)) + 1;
        left = std::max<int64_t>(left, x1);
        right = std::min<int64_t>(right, x2);
    };

    const uint32_t pen = ToPixel(penColor_);
    const uint32_t brush = ToPixel(brushColor_);
    const int64_t top = std::max<int64_t>(y1, 0);
    const int64_t bottom = std::min<int64_t>(y2, height_);
    for (int64_t y = top; y < bottom; ++y) {
        int64_t l, r, lu, ru, ld, rd;
        spanOf(y, l, r);
        if (l >= r)
            continue;
        spanOf(y - 1, lu, ru);
        spanOf(y + 1, ld, rd);
        if (lu >= ru)
            lu = ru = 0;
        if (ld >= rd)
            ld = rd = 0;
        // Inner pixels have neighbours above and below inside: [max(l, lu, ld) + 1, min(...) - 1).
        const int64_t innerL = std::max({l + 1, lu, ld});
        const int64_t innerR = std::min({r - 1, ru, rd});
        const auto row = static_cast<int32_t>(y);
        auto put = [&](int64_t from, int64_t to, uint32_t pixel) {
            if (from < to)
                Span(row, static_cast<int32_t>(from), static_cast<int32_t>(to), pixel);
        };
        if (innerL >= innerR || lu >= ru || ld >= rd) {
            put(l, r, pen);
        } else {
            put(l, innerL, pen);
            put(innerL, innerR, brush);
            put(innerR, r, pen);
        }
    }
}
