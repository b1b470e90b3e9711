#pragma once

#include <QImage>

#include <string>

// Writes the picture as the file `path` (through WriteOutputFile), in the format its
// suffix names, each pixel a square block of `scale` × `scale`. Returns what went wrong,
// empty on success.
std::string SavePicture(const QImage& picture, const std::string& path, int scale);
