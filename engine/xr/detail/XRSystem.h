/*
 * Holds the data shared by device handles, settings and simulated devices. Records are found by
 * id, and removing one from the list is what makes its handles invalid.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/xr/InputDeviceCharacteristics.h"

namespace engine {
class InputDevice;
namespace detail {

using FeatureValue = std::variant<bool, float, Vector2, Vector3, Quaternion>;

struct HapticImpulse {
    unsigned channel = 0;
    float amplitude = 0.0f;  // 0..1
    float duration = 0.0f;   // seconds
};

struct XRDeviceRecord {
    std::uint64_t id = 0;
    std::string name;
    std::string manufacturer;
    InputDeviceCharacteristics characteristics = InputDeviceCharacteristics::None;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, FeatureValue, std::less<>> features;
    bool haptics = true;
    bool connected = true;
    std::vector<HapticImpulse> impulses;
};

/// Per-engine XR state: connected devices, display settings and the notices.
class XRSystem {
public:
    /// The current engine's XR state (throws std::runtime_error without an engine).
    static XRSystem& Current();

    // Records sit behind pointers, so growing the list does not move them. A raw pointer from Find
    // should not be kept past a disconnect.
    std::vector<std::shared_ptr<XRDeviceRecord>> devices;  // connected, in connection order
    // Starts at 1 because 0 marks an invalid handle.
    std::uint64_t nextId = 1;
    std::string loadedDeviceName;
    bool enabled = false;
    float refreshRate = 0.0f;
    std::vector<float> availableRefreshRates;
    TrackingOriginModeFlags originMode = TrackingOriginModeFlags::Device;
    // Bits 1 and 2 together: Device and Floor.
    TrackingOriginModeFlags supportedOriginModes = static_cast<TrackingOriginModeFlags>(3);
    Event<InputDevice> onConnected;
    Event<InputDevice> onDisconnected;
    Event<> onTrackingOriginUpdated;

    XRDeviceRecord* Find(std::uint64_t id) const;
};

}  // namespace detail
}  // namespace engine
