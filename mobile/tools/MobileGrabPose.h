#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Pose.h"

namespace Game::Mobile {

/// A tool's pose in the phone's tool holder, given by an authored transform's local pose.
class MobileGrabPose final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> poseTransform;

    /// The local pose of poseTransform (identity without one).
    engine::Pose TargetLocalPose() const {
        const engine::Transform* t = poseTransform.Get();
        return t ? engine::Pose(t->LocalPosition(), t->LocalRotation()) : engine::Pose::Identity();
    }

    ENGINE_FIELDS(MobileGrabPose, poseTransform)
};

}  // namespace Game::Mobile
