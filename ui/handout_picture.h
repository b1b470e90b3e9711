#pragma once

#include <QImage>

class TControls;

// The picture for a handout: the picture as it is, pixel for pixel, and below it the
// legend of its colours in the view it shows, beside that the landscape's sliders, and
// under both each product's sliders, as the window groups them.
QImage HandoutPicture(const QImage& picture, const TControls& controls);
