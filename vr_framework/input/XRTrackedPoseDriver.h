#pragma once

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/xr/InputDevice.h"

namespace Voq {

/// A device the hand-posing rig follows.
enum class TrackableXRDevice { HMD = 0, LeftController = 1, RightController = 2 };
ENGINE_ENUM_NAMES(TrackableXRDevice, HMD, LeftController, RightController)

/// A hand of the hand-posing rig.
enum class ControllerHandedness { Left = 0, Right = 1, None = 2 };
ENGINE_ENUM_NAMES(ControllerHandedness, Left, Right, None)

/// TrackedDevice for the hand-posing rig: it follows the headset or a controller, asking the XR platform directly
/// rather than through the input bridge, with the same device characteristics and features.
class XRTrackedPoseDriver : public engine::MonoBehaviour {
public:
    static constexpr int kExecutionOrder = -900;

    TrackableXRDevice Device = TrackableXRDevice::HMD;

    void OnFrame() override;
    void OnPhysicsStep() override { UpdateDevice(); }
    void OnBeforeRender() override { UpdateDevice(); }

    virtual void RefreshDeviceStatus();
    virtual void UpdateDevice();

    static engine::InputDevice GetHMD();
    static engine::InputDevice GetLeftController();
    static engine::InputDevice GetRightController();
    static engine::Vector3 GetHMDLocalPosition();
    static engine::Quaternion GetHMDLocalRotation();
    /// That controller's pose in tracking space; None gives zero and identity.
    static engine::Vector3 GetControllerLocalPosition(ControllerHandedness hand);
    static engine::Quaternion GetControllerLocalRotation(ControllerHandedness hand);

    ENGINE_FIELDS(XRTrackedPoseDriver, Device)

    engine::InputDevice deviceToTrack;
    engine::Vector3 currentLocalPosition;
    engine::Quaternion currentLocalRotation = engine::Quaternion::Identity();
};

}  // namespace Voq
