#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"

namespace engine {

/// Authored description of a 3D-vector tween (positions, Euler angles, scales), kept in a component's
/// serialized fields and turned into a tween by TransformTween.
struct TweenSettings {
    Vector3 startValue;     ///< value at the start of a cycle
    Vector3 endValue;       ///< value at the end of a cycle
    float duration = 1.0f;  ///< seconds per cycle
    Ease ease = Ease::InOutSine;
    int cycles = -1;  ///< -1 endless
    CycleMode cycleMode = CycleMode::Yoyo;
    float startDelay = 0.0f;  ///< seconds
    float endDelay = 0.0f;    ///< seconds held at the end of every cycle
    bool useUnscaledTime = false;
    bool startFromCurrentValue = false;  ///< read the start from the target instead of startValue

    ENGINE_FIELDS(TweenSettings, startValue, endValue, duration, ease, cycles, cycleMode, startDelay, endDelay,
                  useUnscaledTime, startFromCurrentValue)
};

}  // namespace engine
