#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Quendal::Utils {

/// A min-max pair of floats with random and percentage conversions.
struct MinMaxRange {
    float min = 0.0f;
    float max = 0.0f;

    MinMaxRange() = default;
    MinMaxRange(float min_, float max_) : min(min_), max(max_) {}

    /// min.
    float Min() const { return min; }
    /// max.
    float Max() const { return max; }
    /// Uniform in min..max, both ends included (engine's shared generator).
    float GetRandomValue() const { return engine::Random::Range(min, max); }
    /// min + clamp(perc, 0, 1) * (max - min).
    float GetValueFromPerc(float perc) const { return min + engine::Mathf::Clamp01(perc) * (max - min); }
    /// Where value lies between min and max, limited to 0..1; 0 when min == max.
    float GetPercFromValue(float value) const {
        if (min == max) return 0.0f;
        return engine::Mathf::Clamp01((value - min) / (max - min));
    }
};

}  // namespace Quendal::Utils
