/*
 * Holds every control's value and answers the model's settings from them. A table built at compile
 * time gives each slider its range and start position. The constructor copies the positions, Move
 * clamps new ones into the range, and the TSettings queries read positions and check boxes by the
 * indices in namespace control.
 */
#include "controls.h"

#include "start_up.h"

#include <algorithm>

namespace {

struct TSliderStart {
    TSliderRange Range;
    int32_t Position;
};

constexpr TSliderRange ProductRange(int32_t maximum)
{
    return {1, maximum, 10, 8};
}

// In the order of TProductParam.
constexpr std::array<int32_t, 4> ProductMaxima = {10000, 1000, 1000, 500};

// Product sliders run from 1 to their parameter's maximum with page step 10 and page size 8, and
// start at StartProductParams; product 1's market price lands at index 1 × 4 + 2 = 6, with maximum
// 1000.
constexpr std::array<TSliderStart, TControls::SliderCount> SliderStarts = [] {
    std::array<TSliderStart, TControls::SliderCount> starts{};
    for (int32_t product = 0; product < ProductCount; ++product)
        for (size_t param = 0; param < ProductMaxima.size(); ++param)
            starts[control::ProductSlider(TProductParam(param), product)] = {
                ProductRange(ProductMaxima[param]), StartProductParams[param][size_t(product)]};
    starts[control::ExchangeRadius] = {{1, 200, 10, 8}, StartExchangeRadius};
    for (size_t k = 0; k < size_t(ProductCount); ++k)
        starts[control::FirstShare + k] = {{0, 100, 10, 8}, StartShare};
    // The mouse radius moves by single steps, and its thumb reaches the end.
    starts[control::MouseRadius] = {{0, 200, 1, 0}, StartMouseRadius};
    return starts;
}();

} // namespace

TControls::TControls()
{
    for (size_t i = 0; i < SliderCount; ++i) {
        positions_[i] = SliderStarts[i].Position;
        labels_[i] = "____";
    }
}

const TSliderRange& TControls::Range(size_t slider)
{
    return SliderStarts[slider].Range;
}

bool TControls::Move(size_t slider, int32_t position)
{
    const TSliderRange& range = Range(slider);
    // A market-price slider moved to 5000 is set to 1000; a clamped value equal to the current one
    // counts as no move and returns false.
    const int32_t clamped = std::clamp(position, range.Minimum, range.Maximum);
    if (clamped == positions_[slider])
        return false;
    positions_[slider] = clamped;
    return true;
}

bool TControls::SetChecked(size_t box, bool checked)
{
    if (checked_[box] == checked)
        return false;
    checked_[box] = checked;
    return true;
}

int32_t TControls::ProductParam(TProductParam param, int32_t product) const
{
    return positions_[control::ProductSlider(param, product)];
}

int32_t TControls::Share(int32_t product) const
{
    return positions_[control::FirstShare + size_t(product)];
}

int32_t TControls::ExchangeRadius() const
{
    return positions_[control::ExchangeRadius];
}

bool TControls::MoveMarketsChecked() const
{
    return checked_[control::MoveMarkets];
}

// The rent view's box takes precedence when both are checked.
TView TControls::View() const
{
    if (checked_[control::ShowRent])
        return TView::Rent;
    if (checked_[control::ShowDistances])
        return TView::Distance;
    return TView::LandUse;
}
