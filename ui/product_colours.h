#pragma once

#include "canvas.h"

#include <QColor>

#include <cstdint>

inline QColor ToQColor(TColor c)
{
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

// A product's colour at full strength, as the land-use view shows a plot that earns well.
QColor ProductColour(int32_t product);
