#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Game::Mobile {

/// A developer screen that drives the services kit's advertisement service directly (no level gate, no counting)
/// and shows its state and the outcome of each request.
class TestAdsScreen final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> navrokStateText, navrokAdsReadyText, interstitialStateText, rewardedStateText, resultText;
    engine::Ref<engine::Button> showInterstitialButton, showRewardedAdsButton, showBannerButton, hideBannerButton,
            refreshButton;

    void Refresh();
    void ShowInterstitial();
    void ShowRewarded();
    void ShowBanner();
    void HideBanner();

    void OnStarted() override;
    void OnEnabled() override { Refresh(); }

    ENGINE_FIELDS(TestAdsScreen, navrokStateText, navrokAdsReadyText, interstitialStateText, rewardedStateText,
                  resultText, showInterstitialButton, showRewardedAdsButton, showBannerButton, hideBannerButton,
                  refreshButton)

private:
    void SetResult(const char* text);
};

}  // namespace Game::Mobile
