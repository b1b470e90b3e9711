#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The texts the window writes beside its sliders and on its product boxes, kept here so
// that whatever else names a slider to a user names it as the window does.

// The caption label beside slider `slider` (an index in SliderNames), colon included:
// "Anbauertrag:", "Tauschradius:", "Anzahl Gelb in %:", "MausRadius:" …; the four
// captions of a product's sliders are the same in every product box.
std::string_view SliderCaption(size_t slider);

// "Produkt A - Gelb", "Produkt B - Grün", "Produkt C - Weiss".
std::string ProductBoxCaption(int32_t product);

// The slider as a user reads it off the window: its caption without the colon, and for a
// product's slider the letter of its box: "Anbauertrag A", "Transportkosten C",
// "Anzahl Gelb in %", "Tauschradius", "MausRadius".
std::string PlainSliderName(size_t slider);
