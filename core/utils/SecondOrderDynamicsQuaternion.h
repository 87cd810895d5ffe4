#pragma once

#include <array>

#include "core/utils/SodParams.h"
#include "engine/math/Quaternion.h"

/// Rotation follower: the four quaternion components move like damped springs, independently; the
/// result is neither normalised nor sign-aligned with the target.
class SecondOrderDynamicsQuaternion {
public:
    /// Number of components (x, y, z, w).
    static constexpr int CompSize = 4;
    using Components = std::array<float, CompSize>;

    /// Starts at the identity, at rest.
    SecondOrderDynamicsQuaternion() {
        CopyArray(QuatIdentity, _prevValue);
        CopyArray(QuatIdentity, _currValue);
        CopyArray(AllZero, _accel);
    }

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
    void UpdateInstant(engine::Quaternion value) {
        ReadFromQuaternion(_prevValue, value);
        ReadFromQuaternion(_currValue, value);
        CopyArray(AllZero, _accel);
    }
    /// One step of deltaTime seconds towards valueDst; a step of 0 or less returns the previous target.
    engine::Quaternion Update(float deltaTime, engine::Quaternion valueDst) {
        if (deltaTime <= 0.0f) return ToQuaternion(_prevValue);
        ReadFromQuaternion(_tmpArray, valueDst);
        const sod_detail::Coefficients k{_k1, _k2, _k3};
        for (int i = 0; i < CompSize; ++i)
            sod_detail::Step(k, deltaTime, _tmpArray[i], _prevValue[i], _currValue[i], _accel[i]);
        return ToQuaternion(_currValue);
    }

    /// Writes x, y, z, w of q into array.
    static void ReadFromQuaternion(Components& array, engine::Quaternion q) { array = {q.x, q.y, q.z, q.w}; }
    /// Quaternion from (x, y, z, w).
    static engine::Quaternion ToQuaternion(const Components& array) { return {array[0], array[1], array[2], array[3]}; }
    /// Copies four floats.
    static void CopyArray(const Components& src, Components& dst) { dst = src; }

    /// (0, 0, 0, 1).
    static constexpr Components QuatIdentity{0.0f, 0.0f, 0.0f, 1.0f};
    /// (0, 0, 0, 0).
    static constexpr Components AllZero{0.0f, 0.0f, 0.0f, 0.0f};

private:
    float _k1 = 0.0f, _k2 = 0.0f, _k3 = 0.0f;
    Components _prevValue{}, _currValue{}, _accel{}, _tmpArray{};
};
