#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A position with a rotation.
struct Pose {
    Vector3 position;
    Quaternion rotation;

    constexpr Pose() = default;
    constexpr Pose(Vector3 position_, Quaternion rotation_) : position(position_), rotation(rotation_) {}

    /// Origin, unrotated.
    static constexpr Pose Identity() { return {}; }
    /// The rotated +z axis.
    Vector3 Forward() const { return rotation * Vector3::Forward(); }
    /// The rotated +y axis.
    Vector3 Up() const { return rotation * Vector3::Up(); }
    /// The rotated +x axis.
    Vector3 Right() const { return rotation * Vector3::Right(); }
    /// This pose, taken as local to lhs, expressed in lhs's space.
    Pose GetTransformedBy(const Pose& lhs) const {
        return {lhs.position + lhs.rotation * position, lhs.rotation * rotation};
    }

    friend bool operator==(const Pose& a, const Pose& b) {
        return a.position == b.position && a.rotation == b.rotation;
    }
    friend bool operator!=(const Pose& a, const Pose& b) { return !(a == b); }
};

}  // namespace engine
