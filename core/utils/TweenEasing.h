#pragma once

#include "engine/tween/Easing.h"

namespace Game::Utils {

/// The game's named eases as plain functions of t, for code that needs a curve value without a
/// tween (the tool switch-on timer). Same numbers as every tween of the engine.
class TweenEasing {
public:
    /// Pi / 2 in single precision.
    static constexpr float halfPi = engine::Easing::HalfPi;
    /// Overshoot of the back eases.
    static constexpr float backEaseConst = engine::Easing::BackConst;
    /// Period of the elastic eases.
    static constexpr float defaultElasticEasePeriod = engine::Easing::ElasticPeriod;

    /// Eased value of t for the ids Linear (1) to InOutBounce (31); any other id throws
    /// std::invalid_argument, since Default and Custom have no curve of their own here.
    static float Evaluate(float t, engine::Ease ease);
    /// The elastic in curve (0 while 1 - t exceeds 0.9999).
    static float InElastic(float t);
    /// The elastic out curve (1 once t exceeds 0.9999).
    static float OutElastic(float t);
    /// The bouncing curve.
    static float OutBounce(float x);
};

}  // namespace Game::Utils
