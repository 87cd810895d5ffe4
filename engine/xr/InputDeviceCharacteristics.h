#pragma once

#include <cstdint>

#include "engine/content/EnumNames.h"

namespace engine {

/// What a tracked device is; devices are looked up by a set of these.
enum class InputDeviceCharacteristics : std::uint32_t {
    None = 0,
    HeadMounted = 1u << 0,
    Camera = 1u << 1,
    HeldInHand = 1u << 2,
    HandTracking = 1u << 3,
    EyeTracking = 1u << 4,
    TrackedDevice = 1u << 5,
    Controller = 1u << 6,
    TrackingReference = 1u << 7,
    Left = 1u << 8,
    Right = 1u << 9,
    Simulated = 1u << 10,
};

/// Union of two sets.
constexpr InputDeviceCharacteristics operator|(InputDeviceCharacteristics a, InputDeviceCharacteristics b) {
    return static_cast<InputDeviceCharacteristics>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
/// Intersection of two sets.
constexpr InputDeviceCharacteristics operator&(InputDeviceCharacteristics a, InputDeviceCharacteristics b) {
    return static_cast<InputDeviceCharacteristics>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
/// True when have holds every characteristic of wanted.
constexpr bool HasAll(InputDeviceCharacteristics have, InputDeviceCharacteristics wanted) {
    return (have & wanted) == wanted;
}

/// How tracked poses are measured: from the device's start point, or from the floor.
enum class TrackingOriginModeFlags : std::uint32_t {
    Unknown = 0,
    Device = 1,
    Floor = 2,
    TrackingReference = 4,
    Unbounded = 8
};
ENGINE_ENUM_NAMES(TrackingOriginModeFlags, Unknown, Device, Floor, TrackingReference, Unbounded)

}  // namespace engine
