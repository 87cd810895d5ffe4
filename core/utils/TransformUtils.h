#pragma once

#include <string>

#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"

namespace engine {
class Transform;
}

/// Poses of transforms, rotations between local and world space, and hierarchy paths.
class TransformUtils {
public:
    /// World position and rotation.
    static engine::Pose GetWorldPose(const engine::Transform& t);
    /// Sets the world position and rotation in one call.
    static void SetWorldPose(engine::Transform& t, const engine::Pose& pose);
    /// Copies other's world position and rotation.
    static void SetWorldPose(engine::Transform& t, const engine::Transform& other);
    /// Local position and rotation.
    static engine::Pose GetLocalPose(const engine::Transform& t);
    /// Sets the local position and rotation in one call.
    static void SetLocalPose(engine::Transform& t, const engine::Pose& pose);
    /// Puts other's WORLD position and rotation into t's local values.
    static void SetLocalPose(engine::Transform& t, const engine::Transform& other);
    /// t's world rotation * localRotation.
    static engine::Quaternion TransformRotation(const engine::Transform& t, engine::Quaternion localRotation);
    /// Inverse of t's world rotation * worldRotation.
    static engine::Quaternion InverseTransformRotation(const engine::Transform& t, engine::Quaternion worldRotation);
    /// Names from the root down to t joined by "/"; empty for a null t.
    static std::string GetFullPathStr(const engine::Transform* t);
};
