/*
 * Reads and changes the display and tracking part of the current engine's XRSystem; no state is
 * held here. Setters check a request against what the runtime offers and return false without
 * changing anything when it does not fit.
 */
#include "engine/xr/XRSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/xr/detail/XRSystem.h"

namespace engine {

using detail::XRSystem;

std::string XRSettings::LoadedDeviceName() { return XRSystem::Current().loadedDeviceName; }
bool XRSettings::Enabled() { return XRSystem::Current().enabled; }
float XRSettings::RefreshRate() { return XRSystem::Current().enabled ? XRSystem::Current().refreshRate : 0.0f; }
std::vector<float> XRSettings::AvailableRefreshRates() { return XRSystem::Current().availableRefreshRates; }

bool XRSettings::TryRequestRefreshRate(float hz) {
    XRSystem& xr = XRSystem::Current();
    auto it = std::find_if(xr.availableRefreshRates.begin(), xr.availableRefreshRates.end(),
                           [hz](float r) { return std::fabs(r - hz) < 0.01f; });
    if (!xr.enabled || it == xr.availableRefreshRates.end()) return false;
    // Stores the offered rate, not the requested one: a request for 72.005 is within 0.01 of 72
    // and sets exactly 72.
    xr.refreshRate = *it;
    return true;
}

TrackingOriginModeFlags XRSettings::TrackingOriginMode() { return XRSystem::Current().originMode; }
TrackingOriginModeFlags XRSettings::SupportedTrackingOriginModes() { return XRSystem::Current().supportedOriginModes; }

bool XRSettings::TrySetTrackingOriginMode(TrackingOriginModeFlags mode) {
    XRSystem& xr = XRSystem::Current();
    const auto m = static_cast<std::uint32_t>(mode);
    // Exactly one supported mode; a combination is not a mode.
    if (m == 0 || (m & (m - 1)) != 0 || (m & static_cast<std::uint32_t>(xr.supportedOriginModes)) == 0) return false;
    // Choosing the mode already in use succeeds without a notice, so listeners hear only real
    // changes.
    if (xr.originMode == mode) return true;
    xr.originMode = mode;
    xr.onTrackingOriginUpdated.Invoke();
    return true;
}

// Hands out the engine's own event, so subscriptions belong to that engine's XR state.
Event<>& XRSettings::OnTrackingOriginUpdated() { return XRSystem::Current().onTrackingOriginUpdated; }

}  // namespace engine
