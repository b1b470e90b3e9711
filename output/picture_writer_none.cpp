#include "picture_writer.h"

// The web edition has no image library and no files to keep: the page saves its picture
// itself, so a script's pictures are passed over there, as if written, and the run prints
// and ends as it would with them.
std::string WritePicture(const TPicturePixels&, const std::string&, int)
{
    return {};
}
