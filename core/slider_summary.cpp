/*
 * Lists every slider as its caption and position, in the groups and order the window shows them.
 */
#include "slider_summary.h"

#include "control_captions.h"

std::vector<TSliderGroup> SliderSummary(const TControls& controls)
{
    auto line = [&controls](size_t slider) {
        return std::string(SliderCaption(slider)) + ' ' + std::to_string(controls.Position(slider));
    };
    // The first group has an empty caption and takes the sliders from ProductSliderCount up; the
    // slider indices below that belong to the product boxes.
    std::vector<TSliderGroup> groups(1);
    for (size_t slider = control::ProductSliderCount; slider < TControls::SliderCount; ++slider)
        groups.front().Lines.push_back(line(slider));
    for (int32_t product = 0; product < ProductCount; ++product) {
        TSliderGroup& box = groups.emplace_back();
        box.Caption = ProductBoxCaption(product);
        // Each box lists its four parameters in this order, whatever their slider indices are.
        for (TProductParam param : {TProductParam::AnbauErtr, TProductParam::ErzeugKost, TProductParam::MarktPr,
                                    TProductParam::TranspKost})
            box.Lines.push_back(line(control::ProductSlider(param, product)));
    }
    return groups;
}
