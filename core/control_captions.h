#pragma once

#include "control_names.h"

#include <array>
#include <string_view>

// What the window writes before each slider, at the slider's index in SliderNames.
inline constexpr std::array<std::string_view, SliderNames.size()> SliderCaptions = {
    "Anbauertrag:",  "Erzeugungskosten:", "Marktpreis:",       "Transportkosten:",
    "Anbauertrag:",  "Erzeugungskosten:", "Marktpreis:",       "Transportkosten:",
    "Anbauertrag:",  "Erzeugungskosten:", "Marktpreis:",       "Transportkosten:",
    "Tauschradius:", "Anzahl Gelb in %:", "Anzahl Grün in %:", "Anzahl Weiss in %:",
    "MausRadius:",
};

// The captions of the boxes that hold each product's sliders, A, B and C.
inline constexpr std::array<std::string_view, 3> ProductBoxCaptions = {"Produkt A - Gelb", "Produkt B - Grün",
                                                                       "Produkt C - Weiss"};
