#pragma once

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/xr/InputDeviceCharacteristics.h"

namespace engine {

/// Headset display and tracking settings of the current engine.
class XRSettings {
public:
    /// Name of the loaded headset runtime ("" when none).
    static std::string LoadedDeviceName();
    /// True while a headset runtime is loaded and running.
    static bool Enabled();
    /// Display refresh rate, Hz (0 when no headset).
    static float RefreshRate();
    /// Rates the display offers, Hz.
    static std::vector<float> AvailableRefreshRates();
    /// Asks for a refresh rate; false when the display does not offer it.
    static bool TryRequestRefreshRate(float hz);
    /// Current tracking origin.
    static TrackingOriginModeFlags TrackingOriginMode();
    /// Modes the runtime supports (flags).
    static TrackingOriginModeFlags SupportedTrackingOriginModes();
    /// Switches the tracking origin; false (nothing changes) when unsupported.
    static bool TrySetTrackingOriginMode(TrackingOriginModeFlags mode);
    /// Fires after the tracking origin changes.
    static Event<>& OnTrackingOriginUpdated();
};

}  // namespace engine
