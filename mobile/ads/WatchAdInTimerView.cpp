/*
 * Turns the remaining time into a countdown text and shows the label once the rounded time is down
 * to the threshold; hiding it again is left to a call of SetVisible(false).
 */
#include "mobile/ads/WatchAdInTimerView.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services_kit/remote_config/Skelvar.h"

namespace Game::Mobile {

void WatchAdInTimerView::SetVisible(bool isVisible) {
    if (GetGameObject()->ActiveSelf() != isVisible) GetGameObject()->SetActive(isVisible);
}

void WatchAdInTimerView::UpdateTimeLeft(float timeLeft) {
    const int seconds = static_cast<int>(std::nearbyint(timeLeft));  // the default rounding mode: halves to even
    // With the default threshold of 5, a time of 5.5 rounds to 6 and leaves the label untouched,
    // while 4.5 rounds to 4 and gives "04".
    if (seconds > minTimeVisibility) return;
    SetVisible(true);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", seconds);
    if (engine::Text* text = timeLeftText.Get())
        text->SetText(Services::RemoteConfig::Skelvar::GetLocalizedText("ads.interstitial.timer", std::string(digits)));
}

}  // namespace Game::Mobile
