/*
 * Moves its object to the local pose of the headset or a controller, read from the input bridge on
 * each update. With smoothing the object covers part of the remaining way; without it the pose is
 * taken over at once.
 */
#include "dev_tools/debug/VideoFootageTrackedDevice.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "vr_framework/input/InputBridge.h"

namespace DevTools {

float VideoFootageTrackedDevice::LerpTime() const { return engine::Time::DeltaTime() * smoothMoveSpeed; }

void VideoFootageTrackedDevice::UpdateDevice() {
    // Without a valid device the object keeps its last pose.
    if (!deviceToTrack.IsValid()) return;
    const Voq::InputBridge* bridge = Voq::InputBridge::Instance();
    engine::Vector3 position;
    engine::Quaternion rotation;
    if (Device == Voq::TrackableDevice::HMD) {
        position = bridge->GetHMDLocalPosition();
        rotation = bridge->GetHMDLocalRotation();
    } else {
        const auto hand =
                Device == Voq::TrackableDevice::LeftController ? Voq::ControllerHand::Left : Voq::ControllerHand::Right;
        position = bridge->GetControllerLocalPosition(hand);
        rotation = bridge->GetControllerLocalRotation(hand);
    }
    if (smoothMove) {
        // At 90 frames per second and speed 0.3, t is about 0.0033. A 4 s frame would give 1.2,
        // which the clamp holds at 1 so the position cannot overshoot.
        const float t = LerpTime();
        engine::Transform* transform = GetTransform();
        transform->SetLocalPosition(
                engine::Vector3::Lerp(transform->LocalPosition(), position, engine::Mathf::Clamp01(t)));
        transform->SetLocalRotation(engine::Quaternion::Lerp(transform->LocalRotation(), rotation, t));
        // Read back from the transform, so these fields hold the eased pose, not the raw one.
        currentLocalPosition = transform->LocalPosition();
        currentLocalRotation = transform->LocalRotation();
    } else {
        currentLocalPosition = position;
        currentLocalRotation = rotation;
        GetTransform()->SetLocalPositionAndRotation(position, rotation);
    }
}

}  // namespace DevTools
