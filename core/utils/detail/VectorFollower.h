#pragma once

#include "core/utils/SodParams.h"

namespace sod_detail {

/// The follower behind the 2D and 3D types: each of the N components of V (read with operator[])
/// moves like a damped spring towards the target.
template <class V, int N>
class VectorFollower {
public:
    /// Sets the coefficients from params; nothing else changes.
    void Configure(const SodParams& params) { Configure(params.f, params.z, params.r); }
    /// Sets the coefficients from frequency f, damping z and response r.
    void Configure(float f, float z, float r) { _k = Compute(f, z, r); }
    /// Jumps to value at rest.
    void UpdateInstant(V value) {
        _prevValue = value;
        _currValue = value;
        _velocity = V{};
    }
    /// One step of deltaTime seconds towards valueDst; a step of 0 or less returns the previous target.
    V Update(float deltaTime, V valueDst) {
        if (deltaTime <= 0.0f) return _prevValue;
        for (int i = 0; i < N; ++i) Step(_k, deltaTime, valueDst[i], _prevValue[i], _currValue[i], _velocity[i]);
        return _currValue;
    }
    /// Replaces the velocity (units per second).
    void SetVelocity(V velocity) { _velocity = velocity; }

protected:
    Coefficients _k;
    V _prevValue{}, _currValue{}, _velocity{};
};

}  // namespace sod_detail
