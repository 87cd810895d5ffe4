/*
 * Ties each feature name to its value type at compile time, so the usage passed to
 * TryGetFeatureValue selects the overload and thus the type of the output variable. The constants
 * below are the shared vocabulary between code that sets features and code that reads them. At run
 * time only the text is compared, exactly and with case, and the stored type must match T as well.
 */
#pragma once

#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A device feature named by its usage, with the type its value has.
template <class T>
struct InputFeatureUsage {
    // A view that does not own its text. The constants point at string literals, which live for
    // the whole program; a name built at run time must outlive the usage.
    std::string_view name;  ///< usage name, e.g. "Trigger"
};

/// The usages the game reads.
namespace CommonUsages {
inline constexpr InputFeatureUsage<bool> primaryButton{"PrimaryButton"};
inline constexpr InputFeatureUsage<bool> secondaryButton{"SecondaryButton"};
inline constexpr InputFeatureUsage<bool> gripButton{"GripButton"};
inline constexpr InputFeatureUsage<bool> triggerButton{"TriggerButton"};
inline constexpr InputFeatureUsage<bool> menuButton{"MenuButton"};
inline constexpr InputFeatureUsage<bool> primary2DAxisClick{"Primary2DAxisClick"};
inline constexpr InputFeatureUsage<bool> primary2DAxisTouch{"Primary2DAxisTouch"};
inline constexpr InputFeatureUsage<bool> secondary2DAxisClick{"Secondary2DAxisClick"};
inline constexpr InputFeatureUsage<bool> secondary2DAxisTouch{"Secondary2DAxisTouch"};
inline constexpr InputFeatureUsage<bool> primaryTouch{"PrimaryTouch"};
inline constexpr InputFeatureUsage<bool> secondaryTouch{"SecondaryTouch"};
// Connect sets this one to true on each simulated device. Other features are absent until set, and
// reading them returns false.
inline constexpr InputFeatureUsage<bool> isTracked{"IsTracked"};
inline constexpr InputFeatureUsage<bool> userPresence{"UserPresence"};
// A separate feature from triggerButton, with its own name and type: setting one does not change
// the other.
inline constexpr InputFeatureUsage<float> trigger{"Trigger"};
inline constexpr InputFeatureUsage<float> grip{"Grip"};
inline constexpr InputFeatureUsage<float> indexTouch{"IndexTouch"};
inline constexpr InputFeatureUsage<float> thumbTouch{"ThumbTouch"};
inline constexpr InputFeatureUsage<float> batteryLevel{"BatteryLevel"};
inline constexpr InputFeatureUsage<Vector2> primary2DAxis{"Primary2DAxis"};
inline constexpr InputFeatureUsage<Vector2> secondary2DAxis{"Secondary2DAxis"};
inline constexpr InputFeatureUsage<Vector3> devicePosition{"DevicePosition"};
inline constexpr InputFeatureUsage<Vector3> deviceVelocity{"DeviceVelocity"};
inline constexpr InputFeatureUsage<Vector3> deviceAngularVelocity{"DeviceAngularVelocity"};
inline constexpr InputFeatureUsage<Vector3> centerEyePosition{"CenterEyePosition"};
inline constexpr InputFeatureUsage<Quaternion> deviceRotation{"DeviceRotation"};
inline constexpr InputFeatureUsage<Quaternion> centerEyeRotation{"CenterEyeRotation"};
}  // namespace CommonUsages

}  // namespace engine
