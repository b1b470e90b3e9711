#include "picture_file.h"

#include "output_file.h"
#include "picture_names.h"

#include <QBuffer>
#include <QByteArray>

#include <cassert>

std::string SavePicture(const QImage& picture, const std::string& path, int scale)
{
    assert(scale >= 1 && scale <= MaxPictureScale);
    std::string error;
    const std::string format = PictureFormat(path, error);
    if (!error.empty())
        return error;
    // Without smoothing, a scaled pixel stays one colour.
    const QImage scaled = scale == 1 ? picture
                                     : picture.scaled(picture.width() * scale, picture.height() * scale,
                                                      Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, format.c_str()))
        return "the picture cannot be encoded as " + format;
    return WriteOutputFile(path, std::string_view(bytes.constData(), size_t(bytes.size())));
}
