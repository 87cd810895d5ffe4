#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Game::Mobile {

/// The HUD label that counts down the last seconds before the stay-in-edit-mode interstitial.
class WatchAdInTimerView final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> timeLeftText;
    int minTimeVisibility = 5;

    /// Activates or deactivates its object when that changes anything.
    void SetVisible(bool isVisible);
    /// Rounds timeLeft half to even; at most minTimeVisibility seconds: shows the label with the localised
    /// "ads.interstitial.timer" of the seconds written with two digits at least.
    void UpdateTimeLeft(float timeLeft);

    ENGINE_FIELDS(WatchAdInTimerView, timeLeftText, minTimeVisibility)
};

}  // namespace Game::Mobile
