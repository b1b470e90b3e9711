#pragma once

#include <cstdint>
#include <string>

// A picture's pixels as the display image keeps them: rows from the top, each pixel
// 0x..RRGGBB (the top byte is not read), `Width` pixels a row and nothing between rows.
struct TPicturePixels {
    const uint32_t* Pixels = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
};

// Writes the picture as the file `path` (through WriteOutputFile), in the format its
// suffix names, each pixel a square block of `scale` × `scale`: PNG as 8-bit RGB, JPEG at
// quality 75 with the colour at half the resolution both ways (4:2:0), BMP as 24-bit RGB.
// Each says 96 dots per inch (3780 a metre), whatever the screen. Returns what went wrong,
// empty on success.
std::string WritePicture(const TPicturePixels& picture, const std::string& path, int scale);
