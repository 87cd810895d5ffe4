#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"

namespace Voq {

/// A knob sliding on its local x (usually on a configurable joint, whose linear limit sets the range). Reports its
/// position within the range as a whole percentage, through onSliderChange whenever it changes.
class Slider : public engine::MonoBehaviour {
public:
    engine::SerializedEvent<float> onSliderChange;
    float slideRangeLow = -0.15f;
    float slideRangeHigh = 0.15f;

    float SlidePercentage() const { return _slidePercentage; }
    virtual void OnSliderChange(float percentage);

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(Slider, onSliderChange, slideRangeLow, slideRangeHigh)

protected:
    float _slidePercentage = 0.0f;
    float lastSliderPercentage = 0.0f;
    float slideRange = 0.0f;
};

}  // namespace Voq
