#include "slider.h"

#include <algorithm>

TSlider::TSlider(QWidget* parent, int minimum, int maximum, int position, int pageStep, int pageSize)
    : QScrollBar(Qt::Horizontal, parent), pageSize_(pageSize)
{
    setRange(minimum, maximum);
    setSingleStep(1);
    setPageStep(pageStep);
    setValue(position);
    setFocusPolicy(Qt::StrongFocus);
    // Right and Down step up, as on a desktop scroll bar; Qt's scroll bars reverse the keys.
    setInvertedControls(false);
    // During a drag the position is adjusted here, before the value is taken over.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderMove && pageSize_ > 1)
            setSliderPosition(std::min(sliderPosition(), this->maximum() - (pageSize_ - 1)));
    });
}
