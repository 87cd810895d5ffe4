#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Game {

/// Where an object was: its parent, world pose and own active flag, to put it back after a photo.
struct TransformState {
    engine::Ref<engine::Transform> Parent;
    engine::Vector3 WorldPosition;
    engine::Quaternion WorldRotation = engine::Quaternion::Identity();
    bool ActiveSelf = true;

    /// Reads the four from t.
    void CacheFromTransform(const engine::Transform& t);
    /// Re-parents t keeping its world pose, sets the world position and rotation, then the active flag.
    void ApplyToTransform(engine::Transform& t) const;
};

}  // namespace Game
