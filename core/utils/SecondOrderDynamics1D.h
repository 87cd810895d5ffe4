#pragma once

#include "core/utils/SodParams.h"

/// Float follower that moves towards its target like a damped spring; stepped once per frame by its owner.
class SecondOrderDynamics1D {
public:
    /// Sets the coefficients from params; nothing else changes.
    void Configure(const SodParams& params) { Configure(params.f, params.z, params.r); }
    /// Sets the coefficients from frequency f, damping z and response r.
    void Configure(float f, float z, float r) {
        const sod_detail::Coefficients c = sod_detail::Compute(f, z, r);
        k1 = c.k1;
        k2 = c.k2;
        k3 = c.k3;
    }
    /// Jumps to value at rest.
    void UpdateInstant(float value) {
        _prevValue = value;
        _currentValue = value;
        _velocity = 0.0f;
    }
    /// One step of deltaTime seconds towards valueDst; a step of 0 or less returns the previous target
    /// and changes nothing.
    float Update(float deltaTime, float valueDst) {
        if (deltaTime <= 0.0f) return _prevValue;
        return sod_detail::Step({k1, k2, k3}, deltaTime, valueDst, _prevValue, _currentValue, _velocity);
    }
    /// Rate of change, units per second.
    float GetVelocity() const { return _velocity; }
    /// Replaces the velocity; returns value.
    float SetVelocity(float value) { return _velocity = value; }

    float k1 = 0.0f;
    float k2 = 0.0f;
    float k3 = 0.0f;

private:
    float _prevValue = 0.0f;
    float _currentValue = 0.0f;
    float _velocity = 0.0f;
};
