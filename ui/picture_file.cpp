#include "picture_file.h"

#include "picture_writer.h"

std::string SavePicture(const QImage& picture, const std::string& path, int scale)
{
    // Its rows of 32-bit pixels lie one after the other, as the writer reads them.
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    return WritePicture(TPicturePixels{reinterpret_cast<const uint32_t*>(pixels.constBits()), pixels.width(),
                                       pixels.height()},
                        path, scale);
}
