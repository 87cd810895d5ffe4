/*
 * Moves its own transform to the tracked pose of the headset or one controller each frame. The
 * cached handle only tells whether the device is there; the pose comes from the input bridge,
 * chosen by Device. The handle is refreshed before the pose is read, so a device is followed from
 * the frame in which it is found.
 */
#include "vr_framework/input/TrackedDevice.h"

#include "engine/core/Transform.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

void TrackedDevice::OnFrame() {
    RefreshDeviceStatus();
    UpdateDevice();
}

void TrackedDevice::RefreshDeviceStatus() {
    // The lookup repeats each frame until it succeeds, and again once the handle turns invalid.
    if (deviceToTrack.IsValid()) return;
    const InputBridge* bridge = InputBridge::Instance();
    switch (Device) {
        case TrackableDevice::HMD:
            deviceToTrack = bridge->GetHMD();
            break;
        case TrackableDevice::LeftController:
            deviceToTrack = bridge->GetLeftController();
            break;
        case TrackableDevice::RightController:
            deviceToTrack = bridge->GetRightController();
            break;
    }
}

void TrackedDevice::UpdateDevice() {
    // Without a device the transform keeps its last pose instead of being overwritten.
    if (!deviceToTrack.IsValid()) return;
    const InputBridge* bridge = InputBridge::Instance();
    if (Device == TrackableDevice::HMD) {
        currentLocalPosition = bridge->GetHMDLocalPosition();
        currentLocalRotation = bridge->GetHMDLocalRotation();
    } else {
        const ControllerHand hand =
                Device == TrackableDevice::LeftController ? ControllerHand::Left : ControllerHand::Right;
        currentLocalPosition = bridge->GetControllerLocalPosition(hand);
        currentLocalRotation = bridge->GetControllerLocalRotation(hand);
    }
    GetTransform()->SetLocalPositionAndRotation(currentLocalPosition, currentLocalRotation);
}

// None stands both for the headset and for a controller that has not been found.
ControllerHand TrackedDevice::TryGetHand() const {
    if (!deviceToTrack.IsValid()) return ControllerHand::None;
    switch (Device) {
        case TrackableDevice::LeftController:
            return ControllerHand::Left;
        case TrackableDevice::RightController:
            return ControllerHand::Right;
        case TrackableDevice::HMD:
            break;
    }
    return ControllerHand::None;
}

}  // namespace Voq
