#pragma once

#include <cstddef>

// What a view hears of the simulation's changes, each as it happens, so that it shows
// them without acting on them again. Indices are those of SliderNames, CheckBoxNames and
// ButtonNames. Every call has nothing to do by default.
class TSimulationListener {
public:
    // A slider moved, or its value label shows its position anew.
    virtual void SliderMoved(size_t) {}
    virtual void LabelShown(size_t) {}
    virtual void CheckChanged(size_t) {}
    virtual void Pressed(size_t) {}
    virtual void MarketCountShown() {}
    virtual void BackgroundChanged() {}
    // The picture changed between frames: a market was drawn onto it.
    virtual void PictureChanged() {}
    virtual void FrameRan() {}
    virtual void ProductParamChanged() {}
    // A share slider threw the landscape away and drew a new one.
    virtual void LandscapeRebuilt() {}
    // Everything is as at the start.
    virtual void Restarted() {}

protected:
    ~TSimulationListener() = default;
};
