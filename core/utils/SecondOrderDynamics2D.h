#pragma once

#include "core/utils/SodParams.h"
#include "engine/math/Vector2.h"

/// 2D follower: each component moves like a damped spring towards the target.
class SecondOrderDynamics2D {
public:
    /// Sets the coefficients from params; nothing else changes.
    void Configure(const SodParams& params) { Configure(params.f, params.z, params.r); }
    /// Sets the coefficients from frequency f, damping z and response r.
    void Configure(float f, float z, float r) {
        const sod_detail::Coefficients c = sod_detail::Compute(f, z, r);
        _k1 = c.k1;
        _k2 = c.k2;
        _k3 = c.k3;
    }
    /// Jumps to value at rest.
    void UpdateInstant(engine::Vector2 value) {
        _prevValue = value;
        _currValue = value;
        _velocity = engine::Vector2::Zero();
    }
    /// One step of deltaTime seconds towards valueDst; a step of 0 or less returns the previous target.
    engine::Vector2 Update(float deltaTime, engine::Vector2 valueDst) {
        if (deltaTime <= 0.0f) return _prevValue;
        const sod_detail::Coefficients k{_k1, _k2, _k3};
        for (int i = 0; i < 2; ++i)
            sod_detail::Step(k, deltaTime, valueDst[i], _prevValue[i], _currValue[i], _velocity[i]);
        return _currValue;
    }
    /// Replaces the velocity (units per second).
    void SetVelocity(engine::Vector2 velocity) { _velocity = velocity; }

private:
    float _k1 = 0.0f, _k2 = 0.0f, _k3 = 0.0f;
    engine::Vector2 _prevValue, _currValue, _velocity;
};
