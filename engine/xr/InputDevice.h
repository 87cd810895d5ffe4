#pragma once

#include <cstdint>
#include <string>

#include "engine/xr/InputDeviceCharacteristics.h"
#include "engine/xr/InputFeatureUsage.h"

namespace engine {

/// Handle of a tracked device (headset, controller). Copyable; reads as invalid once the device disconnects.
class InputDevice {
public:
    /// An invalid handle.
    InputDevice() = default;

    /// True while the device is connected in the current engine.
    bool IsValid() const;
    /// Product name ("" when invalid).
    std::string Name() const;
    /// Maker's name ("" when invalid).
    std::string Manufacturer() const;
    /// What the device is (None when invalid).
    InputDeviceCharacteristics Characteristics() const;

    /// Reads a bool feature; false (and out untouched) when the device lacks it or is invalid.
    bool TryGetFeatureValue(InputFeatureUsage<bool> usage, bool& out) const;
    /// Reads a float feature.
    bool TryGetFeatureValue(InputFeatureUsage<float> usage, float& out) const;
    /// Reads a 2D axis.
    bool TryGetFeatureValue(InputFeatureUsage<Vector2> usage, Vector2& out) const;
    /// Reads a 3D vector.
    bool TryGetFeatureValue(InputFeatureUsage<Vector3> usage, Vector3& out) const;
    /// Reads a rotation.
    bool TryGetFeatureValue(InputFeatureUsage<Quaternion> usage, Quaternion& out) const;

    /// Sends a vibration of amplitude 0..1 (clamped) for duration seconds; false when the device cannot.
    bool SendHapticImpulse(unsigned channel, float amplitude, float duration = 1.0f) const;
    /// Stops vibration.
    void StopHaptics() const;

    /// Same device.
    bool operator==(const InputDevice& other) const { return _id == other._id; }

private:
    friend class InputDevices;
    friend class SimulatedXRDevice;
    explicit InputDevice(std::uint64_t id) : _id(id) {}
    template <class T>
    bool Read(std::string_view usage, T& out) const;
    std::uint64_t _id = 0;
};

}  // namespace engine
