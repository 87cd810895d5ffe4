#pragma once

#include <algorithm>

#include "engine/content/JsonMapper.h"

/// Parameters of a second-order follower: how fast, how damped and how eager it is.
struct SodParams {
    float f = 1.0f;  ///< natural frequency, cycles per second (above 0)
    float z = 1.0f;  ///< damping ratio: 0 rings for ever, 1 settles without overshoot, below 1 overshoots
    float r = 0.0f;  ///< initial response: 0 starts slowly, 1 follows at once, above 1 overshoots, below 0 winds up

    /// (f * scaleF, z * scaleZ, r * scaleR).
    SodParams Scale(float scaleF, float scaleZ, float scaleR) const { return {f * scaleF, z * scaleZ, r * scaleR}; }
    /// Field-wise params0 + (params1 - params0) * t, t not clamped.
    static SodParams Lerp(const SodParams& params0, const SodParams& params1, float t) {
        return {params0.f + (params1.f - params0.f) * t, params0.z + (params1.z - params0.z) * t,
                params0.r + (params1.r - params0.r) * t};
    }
};

/// Serialized as {"f", "z", "r"}.
template <>
struct engine::RecordFields<SodParams> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("f", &SodParams::f), Field("z", &SodParams::z), Field("r", &SodParams::r));
    }
};

namespace sod_detail {

/// Follower coefficients for (f, z, r).
struct Coefficients {
    float k1 = 0.0f, k2 = 0.0f, k3 = 0.0f;
};

inline Coefficients Compute(float f, float z, float r) {
    constexpr float kPi = 3.1415927f;
    constexpr float kTwoPi = 6.2831855f;
    // A zero (or negative, or NaN) frequency would make the coefficients infinite and the output NaN;
    // the smallest frequency keeps the follower finite and practically still.
    f = std::max(1e-6f, f);
    const float w = kTwoPi * f;
    return {z / (kPi * f), 1.0f / (w * w), r * z / w};
}

/// One step of one component; returns the new value.
inline float Step(const Coefficients& k, float T, float x, float& xPrev, float& y, float& v) {
    const float xv = (x - xPrev) / T;
    xPrev = x;
    // Raising k2 keeps the step stable for large time steps.
    const float k2s = std::max({k.k2, T * T / 2.0f + T * k.k1 / 2.0f, T * k.k1});
    y = y + T * v;
    v = v + T * (x + k.k3 * xv - y - k.k1 * v) / k2s;
    return y;
}

}  // namespace sod_detail
