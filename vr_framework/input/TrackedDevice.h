#pragma once

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/xr/InputDevice.h"
#include "vr_framework/input/InputEnums.h"

namespace Voq {

/// A device the rig follows.
enum class TrackableDevice { HMD = 0, LeftController = 1, RightController = 2 };
ENGINE_ENUM_NAMES(TrackableDevice, HMD, LeftController, RightController)

/// Moves its object to the tracked pose of the headset or one controller, as read through the input bridge. Poses
/// are local to the object's parent (the rig's tracking space). It follows every frame, every physics step and once
/// more just before rendering, so the drawn pose is the latest. Without the device the object stays where it is.
class TrackedDevice : public engine::MonoBehaviour {
public:
    /// After the input bridge, before the rig's body reads the head.
    static constexpr int kExecutionOrder = -900;

    TrackableDevice Device = TrackableDevice::HMD;

    void OnFrame() override;
    void OnPhysicsStep() override { UpdateDevice(); }
    void OnBeforeRender() override { UpdateDevice(); }

    // Virtual operations, in slot order.
    /// Looks the device up when the handle is not valid; a valid handle stays in use until it becomes invalid.
    virtual void RefreshDeviceStatus();
    /// Writes the device's pose to the object and to currentLocalPosition and currentLocalRotation.
    virtual void UpdateDevice();

    /// Left or Right for a found controller; None for the headset or while no device is found.
    ControllerHand TryGetHand() const;

    ENGINE_FIELDS(TrackedDevice, Device)

    engine::InputDevice deviceToTrack;
    engine::Vector3 currentLocalPosition;
    engine::Quaternion currentLocalRotation = engine::Quaternion::Identity();
};

}  // namespace Voq
