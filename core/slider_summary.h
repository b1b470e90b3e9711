#pragma once

#include "controls.h"

#include <string>
#include <vector>

// Sliders of one group, each as its caption and its value.
struct TSliderGroup {
    // Empty for the sliders that stand in no box.
    std::string Caption;
    std::vector<std::string> Lines;
};

// Every slider, grouped as the window shows them: first those of the whole landscape (the
// exchange radius, the three shares, the mouse radius) in no box, then each product's box.
std::vector<TSliderGroup> SliderSummary(const TControls& controls);
