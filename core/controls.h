#pragma once

#include "canvas.h"
#include "control_names.h"
#include "settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// A slider as a desktop scroll bar keeps it. The page size is the dragged thumb's, which
// only a view has; the position is always within the range.
struct TSliderRange {
    int32_t Minimum;
    int32_t Maximum;
    int32_t PageStep;
    int32_t PageSize;
};

// The indices of the controls in SliderNames, CheckBoxNames and ButtonNames.
namespace control {

constexpr size_t ProductSlider(TProductParam param, int32_t product)
{
    return size_t(product) * 4 + size_t(param);
}
// The product sliders come first, four a product.
constexpr size_t ProductSliderCount = 12;
constexpr size_t ExchangeRadius = ProductSliderCount;
// Yellow's; green's and white's follow.
constexpr size_t FirstShare = 13;
constexpr size_t MouseRadius = 16;

constexpr size_t MoveMarkets = 0;
constexpr size_t ShowDistances = 1;
constexpr size_t ShowRent = 2;

constexpr size_t Pause = 0;
constexpr size_t DeleteMarkets = 1;
constexpr size_t AttractRepel = 2;

} // namespace control

// Every control of the window as plain values: the sliders' ranges and positions, the
// check boxes, the texts the value labels and the market count show, the background
// colour. It is the model's settings, answered from the positions as they stand. A change
// here is only the control's own; what a change sets off is the simulation's.
class TControls final : public TSettings {
public:
    static constexpr size_t SliderCount = SliderNames.size();
    static constexpr size_t CheckBoxCount = CheckBoxNames.size();

    // Every control at its start position; the labels show what the layout gives them.
    TControls();

    static const TSliderRange& Range(size_t slider);
    int32_t Position(size_t slider) const { return positions_[slider]; }
    // Clamps `position` into the slider's range; returns whether the slider moved, which
    // alone runs its handler.
    bool Move(size_t slider, int32_t position);

    bool Checked(size_t box) const { return checked_[box]; }
    // Returns whether the box changed.
    bool SetChecked(size_t box, bool checked);

    // The value label beside each slider, at the slider's index.
    const std::string& LabelText(size_t slider) const { return labels_[slider]; }
    void ShowPosition(size_t slider) { labels_[slider] = std::to_string(positions_[slider]); }
    // Label2, the number of markets added.
    const std::string& MarketCountText() const { return marketCount_; }
    void ShowMarketCount(size_t count) { marketCount_ = std::to_string(count); }

    TColor Background() const { return background_; }
    void SetBackground(TColor color) { background_ = color; }

    // TSettings
    int32_t ProductParam(TProductParam param, int32_t product) const override;
    int32_t Share(int32_t product) const override;
    int32_t ExchangeRadius() const override;
    bool MoveMarketsChecked() const override;
    TView View() const override;

private:
    std::array<int32_t, SliderCount> positions_{};
    std::array<bool, CheckBoxCount> checked_{};
    std::array<std::string, SliderCount> labels_;
    std::string marketCount_ = "0000";
    TColor background_ = clBlack;
};
