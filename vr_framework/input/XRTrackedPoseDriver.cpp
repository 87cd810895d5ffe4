/*
 * Looks up the headset or a controller by its characteristics and copies its pose to the object's
 * local transform. Each frame first makes sure a device handle is held and then writes the pose;
 * the physics and before-render callbacks only write it again. The static getters keep no state
 * and look the device up on every call, so they also work without a driver instance.
 */
#include "vr_framework/input/XRTrackedPoseDriver.h"

#include "engine/core/Transform.h"
#include "engine/xr/InputDeviceCharacteristics.h"
#include "engine/xr/InputDevices.h"
#include "engine/xr/InputFeatureUsage.h"

namespace Voq {

using engine::InputDevice;
using engine::InputDeviceCharacteristics;
namespace Usages = engine::CommonUsages;

namespace {

// The flags both hand lookups share; Left or Right is added to pick the side.
constexpr InputDeviceCharacteristics kHand =
        InputDeviceCharacteristics::Controller | InputDeviceCharacteristics::HeldInHand;

// None falls through to an empty handle, so the pose getters below keep their starting values for
// it.
InputDevice ControllerOf(ControllerHandedness hand) {
    switch (hand) {
        case ControllerHandedness::Left:
            return XRTrackedPoseDriver::GetLeftController();
        case ControllerHandedness::Right:
            return XRTrackedPoseDriver::GetRightController();
        case ControllerHandedness::None:
            break;
    }
    return InputDevice();
}

}  // namespace

InputDevice XRTrackedPoseDriver::GetHMD() {
    return engine::InputDevices::FirstDeviceWithCharacteristics(InputDeviceCharacteristics::HeadMounted);
}
InputDevice XRTrackedPoseDriver::GetLeftController() {
    return engine::InputDevices::FirstDeviceWithCharacteristics(InputDeviceCharacteristics::Left | kHand);
}
InputDevice XRTrackedPoseDriver::GetRightController() {
    return engine::InputDevices::FirstDeviceWithCharacteristics(InputDeviceCharacteristics::Right | kHand);
}

engine::Vector3 XRTrackedPoseDriver::GetHMDLocalPosition() {
    engine::Vector3 v;
    // The result is not checked: v keeps its default when no value is delivered. The rotation
    // getters start from identity for the same reason.
    GetHMD().TryGetFeatureValue(Usages::devicePosition, v);
    return v;
}
engine::Quaternion XRTrackedPoseDriver::GetHMDLocalRotation() {
    engine::Quaternion q = engine::Quaternion::Identity();
    GetHMD().TryGetFeatureValue(Usages::deviceRotation, q);
    return q;
}
engine::Vector3 XRTrackedPoseDriver::GetControllerLocalPosition(ControllerHandedness hand) {
    engine::Vector3 v;
    ControllerOf(hand).TryGetFeatureValue(Usages::devicePosition, v);
    return v;
}
engine::Quaternion XRTrackedPoseDriver::GetControllerLocalRotation(ControllerHandedness hand) {
    engine::Quaternion q = engine::Quaternion::Identity();
    ControllerOf(hand).TryGetFeatureValue(Usages::deviceRotation, q);
    return q;
}

void XRTrackedPoseDriver::OnFrame() {
    // Must come before UpdateDevice, so that a device connected since the last frame is followed
    // in this one.
    RefreshDeviceStatus();
    UpdateDevice();
}

void XRTrackedPoseDriver::RefreshDeviceStatus() {
    // Searches only while no valid handle is held, so a lost device is looked for again each frame
    // until one turns up.
    if (deviceToTrack.IsValid()) return;
    switch (Device) {
        case TrackableXRDevice::HMD:
            deviceToTrack = GetHMD();
            break;
        case TrackableXRDevice::LeftController:
            deviceToTrack = GetLeftController();
            break;
        case TrackableXRDevice::RightController:
            deviceToTrack = GetRightController();
            break;
    }
}

void XRTrackedPoseDriver::UpdateDevice() {
    // Without this check the getters would return zero and identity, and the object would snap to
    // the parent's origin instead of holding its last pose.
    if (!deviceToTrack.IsValid()) return;
    if (Device == TrackableXRDevice::HMD) {
        // deviceToTrack only decides whether there is something to follow; the pose comes from a
        // fresh lookup by the getters.
        currentLocalPosition = GetHMDLocalPosition();
        currentLocalRotation = GetHMDLocalRotation();
    } else {
        const ControllerHandedness hand =
                Device == TrackableXRDevice::LeftController ? ControllerHandedness::Left : ControllerHandedness::Right;
        currentLocalPosition = GetControllerLocalPosition(hand);
        currentLocalRotation = GetControllerLocalRotation(hand);
    }
    GetTransform()->SetLocalPositionAndRotation(currentLocalPosition, currentLocalRotation);
}

}  // namespace Voq
