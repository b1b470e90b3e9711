#pragma once

#include <array>
#include <string_view>

// The sliders in the order of the state dump: each product's yield, production cost,
// market price and transport cost (A, B, C), then the exchange radius, the three shares
// and the mouse radius. Each slider's value label stands at the same index.
inline constexpr std::array<std::string_view, 17> SliderNames = {
    "SB_AnbauErtr",  "SB_ErzeugKost",  "SB_MarktPr",  "SB_TranspKost",
    "SB_AnbauErtr2", "SB_ErzeugKost2", "SB_MarktPr2", "SB_TranspKost2",
    "SB_AnbauErtr3", "SB_ErzeugKost3", "SB_MarktPr3", "SB_TranspKost3",
    "SB_TRad",       "SB_AnzGelb",     "SB_AnzGruen", "SB_AnzWeiss",
    "ScrollBar1",
};

inline constexpr std::array<std::string_view, 17> ValueLabelNames = {
    "Lbl_AnbauErtr",  "Lbl_ErzeugKost",  "Lbl_MarktPr",  "Lbl_TranspKost",
    "Lbl_AnbauErtr2", "Lbl_ErzeugKost2", "Lbl_MarktPr2", "Lbl_TranspKost2",
    "Lbl_AnbauErtr3", "Lbl_ErzeugKost3", "Lbl_MarktPr3", "Lbl_TranspKost3",
    "Lbl_TRad",       "Lbl_AnzGelb",     "Lbl_AnzGruen", "Lbl_AnzWeiss",
    "Label_Radius",
};

inline constexpr std::array<std::string_view, 3> CheckBoxNames = {"CB_moveMarkt", "CB_Distanz", "CB_Lagerente"};

inline constexpr std::array<std::string_view, 3> ButtonNames = {"ButtonPause", "B_delMarkt", "Button2"};

// The index of `name` in `names`; N where it is none of them.
template <size_t N>
constexpr size_t IndexOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return i;
    return N;
}

template <size_t N>
constexpr bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    return IndexOf(names, name) < N;
}
