#pragma once

#include <string>
#include <vector>

#include "engine/xr/InputDevice.h"

namespace engine {

/// One vibration sent to a simulated device.
struct RecordedHapticImpulse {
    unsigned channel = 0;    ///< motor
    float amplitude = 0.0f;  ///< 0..1
    float duration = 0.0f;   ///< seconds
};

/// A device of the simulated set: tests and the desktop edition connect it and drive its features.
class SimulatedXRDevice {
public:
    /// Connects a device in the current engine; connect notices fire now.
    static SimulatedXRDevice Connect(std::string name, std::string manufacturer,
                                     InputDeviceCharacteristics characteristics);
    /// Loads the simulated headset runtime (name "MockHMD", 72/90 Hz at 90) and connects a headset and two hand
    /// controllers; returns them as head, left, right.
    static std::vector<SimulatedXRDevice> ConnectRig();
    /// Unloads the runtime and disconnects every device.
    static void Reset();

    /// The device's handle.
    InputDevice Device() const { return InputDevice(_id); }
    /// Sets a feature (adding it when new).
    void Set(std::string_view usage, bool value) const;
    /// Sets a float feature.
    void Set(std::string_view usage, float value) const;
    /// Sets a 2D feature.
    void Set(std::string_view usage, Vector2 value) const;
    /// Sets a 3D feature.
    void Set(std::string_view usage, Vector3 value) const;
    /// Sets a rotation feature.
    void Set(std::string_view usage, Quaternion value) const;
    /// Whether the device accepts haptics (true by default).
    void SetHapticsSupported(bool supported) const;
    /// Vibrations received, oldest first.
    std::vector<RecordedHapticImpulse> HapticImpulses() const;
    /// Disconnects; disconnect notices fire now. Again does nothing.
    void Disconnect() const;

private:
    explicit SimulatedXRDevice(std::uint64_t id) : _id(id) {}
    template <class T>
    void SetValue(std::string_view usage, T value) const;
    std::uint64_t _id = 0;
};

}  // namespace engine
