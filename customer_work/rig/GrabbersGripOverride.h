#pragma once

#include <optional>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/xr/InputDevice.h"

namespace Voq {
class Grabber;
}

namespace Game {

/// Tunes the grip and release thresholds of the grabbers below it to the connected controllers: index-style
/// controllers ("Knuckles") grip at 1.0 and release at 0.65; others grip at DefaultSteamVRGripAmount (0.4 once a
/// "CV1" headset was seen) and release at 0.05. Runs only when asked.
class GrabbersGripOverride : public engine::MonoBehaviour {
public:
    static constexpr float DefaultSteamVRGripReleaseAmount = 0.05f;
    static constexpr const char* KnucklesControllerName = "Knuckles";
    static constexpr float KnucklesGripAmount = 1.0f;
    static constexpr float KnucklesGripReleaseAmount = 0.65f;

    float DefaultSteamVRGripAmount = 0.9f;

    /// Starts the grip update (the device itself is not read).
    void OnDeviceChanged(const engine::InputDevice& device);
    /// Applies the thresholds to every active grabber below.
    void UpdateGripValues();
    void UpdateGripValues(Voq::Grabber* grabber);

    bool HeadsetFound() const { return headsetFound; }

    ENGINE_FIELDS(GrabbersGripOverride, DefaultSteamVRGripAmount)

protected:
    std::optional<std::string> deviceName;
    bool headsetFound = false;

private:
    engine::Routine GripUpdate();
    engine::Routine DetectHeadset();
};

}  // namespace Game
