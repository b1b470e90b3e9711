/*
 * Gives a product its land-use colour at full strength, converted to a QColor.
 */
#include "product_colours.h"

#include "paint.h"

QColor ProductColour(int32_t product)
{
    return ToQColor(LandUseColor(product, 255));
}
