/*
 * Converts local x into a whole percentage each frame and raises an event when it differs from the
 * last one. A joint found at start replaces the authored range with plus and minus its linear
 * limit.
 */
#include "vr_framework/ui/Slider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"

namespace Voq {

void Slider::OnStarted() {
    if (const engine::ConfigurableJoint* joint = GetComponent<engine::ConfigurableJoint>()) {
        slideRangeLow = -joint->LinearLimit().limit;
        slideRangeHigh = joint->LinearLimit().limit;
    }
    slideRange = slideRangeHigh - slideRangeLow;
}

void Slider::OnFrame() {
    // A zero range (a joint without travel) has no position within it.
    _slidePercentage =
            std::fabs(slideRange) > 1e-6f
                    ? std::ceil((slideRangeHigh + GetTransform()->LocalPosition().x - 0.001f) / slideRange * 100.0f)
                    : 0.0f;
    if (_slidePercentage != lastSliderPercentage) OnSliderChange(_slidePercentage);
    lastSliderPercentage = _slidePercentage;
}

void Slider::OnSliderChange(float percentage) { onSliderChange.Invoke(percentage); }

}  // namespace Voq
