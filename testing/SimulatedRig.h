#pragma once

// The simulated devices the player rigs of the tests stand on: the headset with its two controllers (the headset
// edition's grab and locomotion rigs) and the touch screen (the phone edition's rig). Both script what the
// devices report; it takes effect at the next frame.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputTestDevice.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/xr/SimulatedXRDevice.h"

namespace engine::test {

/// The simulated headset and its left and right controllers for one test. Connect() plugs them in; the devices
/// are forgotten when the rig goes, so the next test starts with none. Scripting calls before Connect() are
/// ignored, as on a headset that is not worn.
class SimulatedXrRig {
public:
    SimulatedXrRig() = default;
    ~SimulatedXrRig() { SimulatedXRDevice::Reset(); }
    SimulatedXrRig(const SimulatedXrRig&) = delete;
    SimulatedXrRig& operator=(const SimulatedXrRig&) = delete;

    /// Connects the headset and both controllers.
    void Connect() {
        std::vector<SimulatedXRDevice> devices = SimulatedXRDevice::ConnectRig();
        _head.emplace(devices[0]);
        _left.emplace(devices[1]);
        _right.emplace(devices[2]);
    }
    bool Connected() const { return _head.has_value(); }

    /// The devices (connect first).
    const SimulatedXRDevice& Headset() const { return *_head; }
    const SimulatedXRDevice& Left() const { return *_left; }
    const SimulatedXRDevice& Right() const { return *_right; }
    const SimulatedXRDevice& Controller(bool left) const { return left ? Left() : Right(); }

    /// A device's pose in tracking space.
    static void SetPose(const SimulatedXRDevice& device, Vector3 position,
                        Quaternion rotation = Quaternion::Identity()) {
        device.Set("DevicePosition", position);
        device.Set("DeviceRotation", rotation);
    }
    /// The headset's pose; ignored before Connect().
    void SetHead(Vector3 position, Quaternion rotation = Quaternion::Identity()) const {
        if (Connected()) SetPose(Headset(), position, rotation);
    }
    /// A controller's pose; ignored before Connect().
    void SetControllerPose(bool left, Vector3 position, Quaternion rotation = Quaternion::Identity()) const {
        if (Connected()) SetPose(Controller(left), position, rotation);
    }
    /// Any feature of a controller (a usage name and its value); ignored before Connect().
    template <class T>
    void SetControllerFeature(bool left, std::string_view usage, T value) const {
        if (Connected()) Controller(left).Set(usage, value);
    }

private:
    std::optional<SimulatedXRDevice> _head, _left, _right;
};

/// The touch screen: fingers by index, positions in pixels from the bottom-left.
struct SimulatedTouches {
    static void Down(int finger, Vector2 at) { InputTestDevice::TouchDown(finger, at); }
    static void Move(int finger, Vector2 to) { InputTestDevice::TouchMove(finger, to); }
    static void Up(int finger) { InputTestDevice::TouchUp(finger); }
    static void Cancel(int finger) { InputTestDevice::TouchCancel(finger); }
};

}  // namespace engine::test
