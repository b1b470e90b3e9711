// The sliders as a handout lists them: grouped as the window shows them, each with its
// caption and its value.

#include "simulation.h"
#include "slider_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SliderSummary, GroupsAsTheWindowShowsThem)
{
    TSimulation simulation;
    simulation.SetSlider(IndexOf(SliderNames, "SB_TRad"), 55);
    simulation.SetSlider(IndexOf(SliderNames, "SB_MarktPr2"), 950);
    // Clamped to the slider's range.
    simulation.SetSlider(IndexOf(SliderNames, "SB_TranspKost3"), 9999);
    const std::vector<TSliderGroup> groups = SliderSummary(simulation.Controls());
    ASSERT_EQ(groups.size(), 4u);
    const std::vector<TSliderGroup> expected = {
        {"",
         {"Tauschradius: 55", "Anzahl Gelb in %: 25", "Anzahl Grün in %: 25", "Anzahl Weiss in %: 25",
          "MausRadius: 60"}},
        {"Produkt A - Gelb", {"Anbauertrag: 2500", "Erzeugungskosten: 10", "Marktpreis: 400", "Transportkosten: 5"}},
        {"Produkt B - Grün", {"Anbauertrag: 500", "Erzeugungskosten: 1", "Marktpreis: 950", "Transportkosten: 6"}},
        {"Produkt C - Weiss", {"Anbauertrag: 2000", "Erzeugungskosten: 6", "Marktpreis: 400", "Transportkosten: 500"}},
    };
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].Caption, expected[i].Caption);
        EXPECT_EQ(groups[i].Lines, expected[i].Lines) << expected[i].Caption;
    }
}

} // namespace
