#pragma once

#include <functional>

#include "engine/content/EnumNames.h"

namespace engine {

/// Named ease curves; the numbers are stored in authored content and must not change.
enum class Ease : int {
    Custom = -1,
    Default = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

ENGINE_ENUM_NAMES(Ease, Custom, Default, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
                  OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
                  InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack,
                  InOutBack, InBounce, OutBounce, InOutBounce)

/// How a tween with several cycles plays each one after the first; stored as these numbers.
enum class CycleMode : int {
    Restart = 0,      ///< every cycle runs from the start value to the end value
    Yoyo = 1,         ///< odd cycles run the same curve backwards in time, end to start
    Incremental = 2,  ///< every cycle continues from where the previous one ended
    Rewind = 3,       ///< odd cycles return from end to start with the ease applied afresh
};

ENGINE_ENUM_NAMES(CycleMode, Restart, Yoyo, Incremental, Rewind)

/// A caller-supplied curve from normalised time to eased value.
using EaseCurve = std::function<float(float)>;

/// The one easing table of the engine: single-precision formulas of every named ease.
class Easing {
public:
    /// Pi / 2 in single precision.
    static constexpr float HalfPi = 1.5707964f;
    /// Overshoot of the back eases.
    static constexpr float BackConst = 1.70158f;
    /// Period of the elastic eases.
    static constexpr float ElasticPeriod = 0.3f;

    /// Eased value of t in [0, 1] for the named eases Linear..InOutBounce; Default resolves to
    /// DefaultEase(); Custom and unknown ids fall back to linear (use the EaseCurve overload).
    static float Evaluate(Ease ease, float t);
    /// As Evaluate, but Custom uses curve (linear when curve is empty).
    static float Evaluate(Ease ease, const EaseCurve& curve, float t);
    /// True for Linear..InOutBounce.
    static bool IsNamed(Ease ease);

    /// The ease used where a tween is left at Default (OutQuad unless changed).
    static Ease DefaultEase();
    /// Changes the ease that Default stands for; Default or Custom are refused (kept as before).
    static void SetDefaultEase(Ease ease);

    /// The bouncing curve shared by the bounce eases.
    static float OutBounce(float x);
    /// The elastic out curve; exactly 1 once t exceeds 0.9999.
    static float OutElastic(float t);
    /// 1 - OutElastic(1 - t), hence exactly 0 near t = 0.
    static float InElastic(float t);
};

}  // namespace engine
