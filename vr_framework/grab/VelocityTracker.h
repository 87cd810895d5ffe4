#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "vr_framework/grab/GrabEnums.h"
#include "vr_framework/input/InputEnums.h"

namespace engine {
class Transform;
}

namespace Voq {

/// How fast a hand moves and turns, averaged over the last few physics steps, so that a released object leaves
/// with the hand's motion. The linear velocity comes from the controller (Device) or from the transform's motion
/// between steps (PerFrame); the angular velocity always from the transform.
class VelocityTracker : public engine::MonoBehaviour {
public:
    VelocityTrackingType trackingType = VelocityTrackingType::Device;
    ControllerHand controllerHand = ControllerHand::None;
    float AverageVelocityCount = 3.0f;

    VelocityTracker();

    void OnStarted() override;
    void OnPhysicsStep() override;
    virtual void UpdateVelocities();
    virtual void UpdateVelocity();
    virtual void UpdateAngularVelocity();
    virtual engine::Vector3 GetVelocity();
    virtual engine::Vector3 GetAveragedVelocity();
    virtual engine::Vector3 GetAngularVelocity();
    virtual engine::Vector3 GetAveragedAngularVelocity();
    /// Component-wise mean; zero for a missing or empty list.
    virtual engine::Vector3 GetAveragedVector(const std::vector<engine::Vector3>* vectors);

    /// Rotation angle of q in radians wrapped to (-pi, pi], with its unit axis: a quaternion and its negation give
    /// the same turn.
    static void ShortestAngleAxis(engine::Quaternion q, float& angleRadians, engine::Vector3& axis);

    ENGINE_FIELDS(VelocityTracker, trackingType, controllerHand, AverageVelocityCount)

private:
    void Push(std::vector<engine::Vector3>& list, engine::Vector3 v) const;

    engine::Vector3 _velocity;
    engine::Vector3 _angularVelocity;
    engine::Vector3 _lastPosition;
    engine::Quaternion _lastRotation = engine::Quaternion::Identity();
    bool _hasLastPose = false;
    std::vector<engine::Vector3> previousVelocities;
    std::vector<engine::Vector3> previousAngularVelocities;
    engine::Ref<engine::Transform> playSpace;
};

}  // namespace Voq
