// The controls as the window's layout gives them, and what a change of one does by itself:
// the slider's clamp, the check box's change, the view the boxes choose.

#include "control_captions.h"
#include "controls.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <string>

namespace {

struct TSliderLayout {
    const char* Name;
    int32_t Minimum;
    int32_t Maximum;
    int32_t PageStep;
    int32_t PageSize;
    int32_t Start;
};

// Every slider moves by 10 on a page click with a thumb of 8, but the mouse radius, which
// moves by 1 and whose thumb has no size.
constexpr TSliderLayout Layout[] = {
    {"SB_AnbauErtr", 1, 10000, 10, 8, 2500}, {"SB_AnbauErtr2", 1, 10000, 10, 8, 500},
    {"SB_AnbauErtr3", 1, 10000, 10, 8, 2000}, {"SB_ErzeugKost", 1, 1000, 10, 8, 10},
    {"SB_ErzeugKost2", 1, 1000, 10, 8, 1},    {"SB_ErzeugKost3", 1, 1000, 10, 8, 6},
    {"SB_MarktPr", 1, 1000, 10, 8, 400},      {"SB_MarktPr2", 1, 1000, 10, 8, 900},
    {"SB_MarktPr3", 1, 1000, 10, 8, 400},     {"SB_TranspKost", 1, 500, 10, 8, 5},
    {"SB_TranspKost2", 1, 500, 10, 8, 6},     {"SB_TranspKost3", 1, 500, 10, 8, 3},
    {"SB_TRad", 1, 200, 10, 8, 40},           {"SB_AnzGelb", 0, 100, 10, 8, 25},
    {"SB_AnzGruen", 0, 100, 10, 8, 25},       {"SB_AnzWeiss", 0, 100, 10, 8, 25},
    {"ScrollBar1", 0, 200, 1, 0, 60},
};

size_t Slider(std::string_view name)
{
    return IndexOf(SliderNames, name);
}

TEST(Controls, StartAsTheLayoutGivesThem)
{
    const TControls controls;
    std::set<std::string> named;
    for (const TSliderLayout& s : Layout) {
        SCOPED_TRACE(s.Name);
        const size_t i = Slider(s.Name);
        ASSERT_LT(i, TControls::SliderCount);
        named.insert(s.Name);
        const TSliderRange& range = TControls::Range(i);
        EXPECT_EQ(range.Minimum, s.Minimum);
        EXPECT_EQ(range.Maximum, s.Maximum);
        EXPECT_EQ(range.PageStep, s.PageStep);
        EXPECT_EQ(range.PageSize, s.PageSize);
        EXPECT_EQ(controls.Position(i), s.Start);
        EXPECT_EQ(controls.LabelText(i), "____") << "until the simulation shows it";
    }
    EXPECT_EQ(named.size(), TControls::SliderCount) << "every slider once";
    for (size_t box = 0; box < TControls::CheckBoxCount; ++box)
        EXPECT_FALSE(controls.Checked(box)) << CheckBoxNames[box];
    EXPECT_EQ(controls.MarketCountText(), "0000");
    EXPECT_EQ(controls.Background(), clBlack);
}

// One set of controls through a sequence of moves: each position is clamped into its own
// slider's range, and only a clamped position that differs is a move; no other slider and
// no label changes with it.
TEST(Controls, MoveClampsAndSaysWhetherItMoved)
{
    const struct {
        const char* Slider;
        int32_t To;
        int32_t Position;
        bool Moved;
    } moves[] = {
        {"SB_AnzGelb", -5, 0, true},
        {"SB_AnzGelb", -1, 0, false},
        {"SB_AnzGelb", 0, 0, false},
        {"SB_AnzGelb", 101, 100, true},
        {"SB_AnzGelb", INT32_MAX, 100, false},
        {"SB_AnzGelb", 99, 99, true},
        {"SB_AnbauErtr", 0, 1, true},
        {"SB_AnbauErtr", INT32_MIN, 1, false},
        {"SB_AnbauErtr", 10001, 10000, true},
        {"SB_TranspKost3", 501, 500, true},
        {"SB_TRad", 40, 40, false},
        {"SB_TRad", 0, 1, true},
        {"ScrollBar1", 60, 60, false},
        {"ScrollBar1", 201, 200, true},
        {"ScrollBar1", -1, 0, true},
    };
    TControls controls;
    std::array<int32_t, TControls::SliderCount> expected{};
    for (size_t i = 0; i < TControls::SliderCount; ++i)
        expected[i] = controls.Position(i);
    for (const auto& m : moves) {
        SCOPED_TRACE(std::string(m.Slider) + " to " + std::to_string(m.To));
        const size_t slider = Slider(m.Slider);
        EXPECT_EQ(controls.Move(slider, m.To), m.Moved);
        expected[slider] = m.Position;
        for (size_t i = 0; i < TControls::SliderCount; ++i) {
            EXPECT_EQ(controls.Position(i), expected[i]) << SliderNames[i];
            EXPECT_EQ(controls.LabelText(i), "____") << SliderNames[i];
        }
    }
    controls.ShowPosition(Slider("SB_TRad"));
    EXPECT_EQ(controls.LabelText(Slider("SB_TRad")), "1");
}

TEST(Controls, ACheckBoxSaysWhetherItChanged)
{
    TControls controls;
    const size_t box = IndexOf(CheckBoxNames, "CB_moveMarkt");
    EXPECT_FALSE(controls.SetChecked(box, false));
    EXPECT_TRUE(controls.SetChecked(box, true));
    EXPECT_TRUE(controls.MoveMarketsChecked());
    EXPECT_FALSE(controls.SetChecked(box, true));
    EXPECT_TRUE(controls.SetChecked(box, false));
    EXPECT_FALSE(controls.MoveMarketsChecked());
}

TEST(Controls, TheRentViewComesBeforeTheDistances)
{
    const struct {
        bool Distance;
        bool Rent;
        TView View;
    } cases[] = {
        {false, false, TView::LandUse},
        {true, false, TView::Distance},
        {false, true, TView::Rent},
        {true, true, TView::Rent},
    };
    for (const auto& c : cases) {
        TControls controls;
        controls.SetChecked(IndexOf(CheckBoxNames, "CB_Distanz"), c.Distance);
        controls.SetChecked(IndexOf(CheckBoxNames, "CB_Lagerente"), c.Rent);
        EXPECT_EQ(controls.View(), c.View) << "distances " << c.Distance << ", rent " << c.Rent;
    }
}

// The model reads each setting from the slider named for it: the parameter's name, and 2
// or 3 after it for products B and C.
TEST(Controls, TheSettingsAreTheNamedSliders)
{
    constexpr std::array<const char*, 4> params = {"SB_AnbauErtr", "SB_ErzeugKost", "SB_MarktPr", "SB_TranspKost"};
    constexpr std::array<const char*, ProductCount> products = {"", "2", "3"};
    constexpr std::array<const char*, ProductCount> shares = {"SB_AnzGelb", "SB_AnzGruen", "SB_AnzWeiss"};
    TControls controls;
    // A position of its own for every slider, within every range.
    const auto own = [](size_t slider) { return int32_t(slider) + 2; };
    for (size_t i = 0; i < TControls::SliderCount; ++i)
        controls.Move(i, own(i));
    for (int32_t product = 0; product < ProductCount; ++product) {
        for (size_t param = 0; param < params.size(); ++param) {
            const std::string name = std::string(params[param]) + products[size_t(product)];
            EXPECT_EQ(controls.ProductParam(TProductParam(param), product), own(Slider(name))) << name;
        }
        EXPECT_EQ(controls.Share(product), own(Slider(shares[size_t(product)]))) << shares[size_t(product)];
    }
    EXPECT_EQ(controls.ExchangeRadius(), own(Slider("SB_TRad")));
}

// A slider's plain name is the caption the window writes beside it, without the colon,
// and for a product's slider the letter of its box.
TEST(Controls, PlainNamesAreTheWindowsCaptions)
{
    constexpr std::array<std::array<const char*, 2>, TControls::SliderCount> names = {{
        {"SB_AnbauErtr", "Anbauertrag A"},       {"SB_ErzeugKost", "Erzeugungskosten A"},
        {"SB_MarktPr", "Marktpreis A"},          {"SB_TranspKost", "Transportkosten A"},
        {"SB_AnbauErtr2", "Anbauertrag B"},      {"SB_ErzeugKost2", "Erzeugungskosten B"},
        {"SB_MarktPr2", "Marktpreis B"},         {"SB_TranspKost2", "Transportkosten B"},
        {"SB_AnbauErtr3", "Anbauertrag C"},      {"SB_ErzeugKost3", "Erzeugungskosten C"},
        {"SB_MarktPr3", "Marktpreis C"},         {"SB_TranspKost3", "Transportkosten C"},
        {"SB_TRad", "Tauschradius"},             {"SB_AnzGelb", "Anzahl Gelb in %"},
        {"SB_AnzGruen", "Anzahl Gr\xc3\xbcn in %"}, {"SB_AnzWeiss", "Anzahl Weiss in %"},
        {"ScrollBar1", "MausRadius"},
    }};
    std::set<size_t> named;
    for (const auto& [code, plain] : names) {
        named.insert(Slider(code));
        EXPECT_EQ(PlainSliderName(Slider(code)), plain) << code;
    }
    EXPECT_EQ(named.size(), TControls::SliderCount);
    EXPECT_EQ(ProductBoxCaption(1), "Produkt B - Gr\xc3\xbcn");
}

} // namespace
