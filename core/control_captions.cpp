/*
 * Gives the captions written before each slider and on each product box from two local tables, and
 * a slider's name without its colon. Product sliders run four a product, so the parameter is the
 * index modulo four and the product the index divided by four; every later slider indexes
 * OtherCaptions after ProductSliderCount is subtracted.
 */
#include "control_captions.h"

#include "controls.h"

#include <array>

namespace {

// In the order of TProductParam.
constexpr std::array<std::string_view, 4> ProductParamCaptions = {
    "Anbauertrag:", "Erzeugungskosten:", "Marktpreis:", "Transportkosten:"};

struct TProductName {
    std::string_view Letter;
    std::string_view Colour;
};

constexpr std::array<TProductName, ProductCount> ProductNames = {{{"A", "Gelb"}, {"B", "Grün"}, {"C", "Weiss"}}};

// The sliders below the product boxes, from the exchange radius on.
constexpr std::array<std::string_view, TControls::SliderCount - control::ProductSliderCount> OtherCaptions = {
    "Tauschradius:", "Anzahl Gelb in %:", "Anzahl Grün in %:", "Anzahl Weiss in %:", "MausRadius:"};

} // namespace

std::string_view SliderCaption(size_t slider)
{
    if (slider < control::ProductSliderCount)
        return ProductParamCaptions[slider % ProductParamCaptions.size()];
    return OtherCaptions[slider - control::ProductSliderCount];
}

std::string ProductBoxCaption(int32_t product)
{
    const TProductName& name = ProductNames[size_t(product)];
    return "Produkt " + std::string(name.Letter) + " - " + std::string(name.Colour);
}

std::string PlainSliderName(size_t slider)
{
    std::string_view caption = SliderCaption(slider);
    // Drops the trailing colon that every caption ends in; slider 6 gives "Marktpreis" (6 % 4 = 2)
    // and then " B" (6 / 4 = 1).
    caption.remove_suffix(1);
    if (slider >= control::ProductSliderCount)
        return std::string(caption);
    return std::string(caption) + " " + std::string(ProductNames[slider / ProductParamCaptions.size()].Letter);
}
