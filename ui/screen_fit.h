#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

// The main window's client area, which the zoom is fitted to: that of an 800 × 685 window
// with the usual frame.
inline constexpr QSize MainClientSize{784, 647};

// What a window manager puts around a window, as far as the zoom's fit is concerned: a
// title bar and borders. The real frame is known only once a window is shown, and the zoom
// is chosen before that; this is more than the usual window managers add.
inline constexpr QMargins FrameAllowance{8, 40, 8, 8};

// The largest zoom, in hundredths and at least 1, at which a window of `client` pixels
// drawn that many times larger fits with `frame` into `available`; none where the one
// `wanted` fits or there is nothing below it to go to.
std::optional<double> LoweredZoom(double wanted, QSize client, QMargins frame, QSize available);

// Where the companion window opens, its frame's rectangle: beside the main window on the
// side with room for its minimum, as wide as it wants up to that room; where neither side
// has room, at the right edge of the available area, covering as little of the main
// window as it can. Either way as high as it wants up to the available area, level with
// the main window where it can be, and wholly within the available area as far as its
// minimum lets it. Sizes are without the frame, which both windows share.
QRect CompanionFrame(QRect available, QRect mainFrame, QSize wanted, QSize minimum, QMargins frame);
