/*
 * Builds the rent chart's per-product line names by setting the product's entry in ProductNames
 * into a fixed German phrase; the product index must lie within that array.
 */
#include "chart_texts.h"

namespace rent_diagram_text {

std::string LineName(int32_t product)
{
    return "Lagerrente " + std::string(ProductNames[size_t(product)]) + ", GE";
}

std::string EnvelopeName(int32_t product)
{
    return std::string(ProductNames[size_t(product)]) + " bietet am meisten, GE";
}

std::string PlotsName(int32_t product)
{
    return "Parzellen " + std::string(ProductNames[size_t(product)]) + " im letzten Bild";
}

} // namespace rent_diagram_text
