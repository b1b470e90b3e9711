/*
 * Fits a window, zoomed before it is shown, onto the screen's available area, and places a
 * companion window next to the main one. Fits is the single test: the client size scaled by the
 * zoom, rounded up, plus the frame, must lie within the available size in both directions.
 * LoweredZoom starts from the ratio of room to client size and steps down by hundredths until Fits
 * agrees. CompanionFrame tries the main window's right side, then its left side, and otherwise the
 * right edge of the available area.
 */
#include "screen_fit.h"

#include <algorithm>
#include <cmath>

namespace {

bool Fits(double zoom, QSize client, QMargins frame, QSize available)
{
    // Qt rounds a scaled size; a pixel more is on the safe side.
    return std::ceil(client.width() * zoom) + frame.left() + frame.right() <= available.width() &&
           std::ceil(client.height() * zoom) + frame.top() + frame.bottom() <= available.height();
}

} // namespace

std::optional<double> LoweredZoom(double wanted, QSize client, QMargins frame, QSize available)
{
    // A zoom of 1 or less is never lowered, since the result never goes below 1.
    if (wanted <= 1 || Fits(wanted, client, frame, available))
        return std::nullopt;
    const double across = double(available.width() - frame.left() - frame.right()) / client.width();
    const double down = double(available.height() - frame.top() - frame.bottom()) / client.height();
    // With 1366 × 768 available, FrameAllowance and MainClientSize, across is 1350 / 784 ≈ 1.72
    // and down is 720 / 647 ≈ 1.11, so a wanted 2 starts at 111, and Fits(1.11) holds (887 × 767).
    // The loop covers the rounding up that the ratio ignores.
    int hundredths = int(std::floor(std::clamp(std::min(across, down), 1.0, wanted) * 100));
    while (hundredths > 100 && !Fits(hundredths / 100.0, client, frame, available))
        --hundredths;
    // Where even a zoom of 1 does not fit, 1 is returned anyway.
    return std::max(hundredths, 100) / 100.0;
}

QRect CompanionFrame(QRect available, QRect mainFrame, QSize wanted, QSize minimum, QMargins frame)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const int roomRight = available.right() - mainFrame.right() - frameWidth;
    const int roomLeft = mainFrame.left() - available.left() - frameWidth;
    int width = 0;
    int left = 0;
    if (roomRight >= minimum.width()) {
        width = std::min(wanted.width(), roomRight);
        // QRect's right() is the last pixel inside, so the companion's frame begins one pixel past
        // the main frame.
        left = mainFrame.right() + 1;
    } else if (roomLeft >= minimum.width()) {
        width = std::min(wanted.width(), roomLeft);
        left = mainFrame.left() - width - frameWidth;
    } else {
        // Neither side has room, so the width is at least the minimum and at most the whole
        // available width. The frame's right edge then sits on the available area's right edge,
        // moved right only where it would begin left of the area.
        const int room = std::max({roomRight, roomLeft, minimum.width()});
        width = std::min({wanted.width(), room, available.width() - frameWidth});
        width = std::max(width, minimum.width());
        left = std::max(available.left(), available.right() + 1 - width - frameWidth);
    }
    const int height = std::max(minimum.height(), std::min(wanted.height(), available.height() - frameHeight));
    // Level with the main window, moved up only as far as needed to keep the bottom inside, and
    // never above the available area's top.
    const int top = std::max(available.top(), std::min(mainFrame.top(), available.bottom() + 1 - height - frameHeight));
    return {left, top, width + frameWidth, height + frameHeight};
}
