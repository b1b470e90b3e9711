#pragma once

#include <QImage>

#include <string>

// The window's picture handed to WritePicture, which writes every picture.
std::string SavePicture(const QImage& picture, const std::string& path, int scale);
