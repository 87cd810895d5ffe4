/*
 * Writes the ads service's state and the outcome of each request into text labels. OnStarted binds
 * five buttons to member functions, and each of these fetches the service afresh and copes with
 * null. Interstitial and rewarded requests report through a callback into resultText, whereas the
 * banner ones write their text without waiting for an answer. Refresh rereads the flags and clears
 * the last result.
 */
#include "mobile/ui/TestAdsScreen.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services_kit/ads/AdsService.h"
#include "services_kit/analytics/LevelContext.h"
#include "services_kit/core/Navrok.h"

namespace Game::Mobile {
namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

// TestLevel(42) gives the context "main", 42, "main_42".
Services::Analytics::LevelContext TestLevel(int number) {
    return Services::Analytics::LevelContext("main", number, "main_" + std::to_string(number));
}

}  // namespace

void TestAdsScreen::OnStarted() {
    // The member pointer selects the method to run, so one helper serves all the buttons; an unset
    // button is passed over.
    auto bind = [this](const engine::Ref<engine::Button>& b, void (TestAdsScreen::*action)()) {
        if (engine::Button* button = b.Get()) button->OnClick().AddListener([this, action] { (this->*action)(); });
    };
    bind(showInterstitialButton, &TestAdsScreen::ShowInterstitial);
    bind(showRewardedAdsButton, &TestAdsScreen::ShowRewarded);
    bind(showBannerButton, &TestAdsScreen::ShowBanner);
    bind(hideBannerButton, &TestAdsScreen::HideBanner);
    bind(refreshButton, &TestAdsScreen::Refresh);
}

void TestAdsScreen::Refresh() {
    // A null service reads as False in the three ads labels, while Initialized is static and needs
    // no service.
    auto ads = Services::Navrok::Ads();
    SetText(navrokStateText, "Navrok.Initialized: " + BoolText(Services::Navrok::Initialized()));
    SetText(navrokAdsReadyText, "Navrok.Ads.IsReady: " + BoolText(ads && ads->IsReady()));
    SetText(interstitialStateText, "IsInterstitialReady: " + BoolText(ads && ads->IsInterstitialReady()));
    SetText(rewardedStateText, "IsRewardedAdReady: " + BoolText(ads && ads->IsRewardedAdReady()));
    SetText(resultText, "");
}

void TestAdsScreen::SetResult(const char* text) { SetText(resultText, text); }

void TestAdsScreen::ShowInterstitial() {
    engine::Ref<TestAdsScreen> self(this);
    // The answer may come after the screen is gone, so the callback holds a Ref and drops the
    // outcome when it is null. It is also called directly with false when there is no service,
    // which gives both paths the same message.
    auto done = [self](bool shown) {
        if (TestAdsScreen* s = self.Get())
            s->SetResult(shown ? "Interstitial was shown properly" : "Interstitial was not shown");
    };
    // No readiness test: the service answers through the callback, also before the kit has started.
    if (auto ads = Services::Navrok::Ads())
        ads->ShowInterstitial("test-interstitial-id", TestLevel(42), done);
    else
        done(false);
}

void TestAdsScreen::ShowRewarded() {
    auto ads = Services::Navrok::Ads();
    // Unlike the interstitial, a rewarded ad is requested only once the service reports one ready.
    if (!ads || !ads->IsRewardedAdReady()) {
        SetResult("Rewarded not ready");
        return;
    }
    // Written before the request, so that a callback answering inside ShowRewardedAd replaces this
    // text instead of being overwritten by it.
    SetResult("Rewarded requested");
    engine::Ref<TestAdsScreen> self(this);
    ads->ShowRewardedAd(
            "test-rewarded-id",
            [self](bool rewarded) {
                if (TestAdsScreen* s = self.Get()) s->SetResult(rewarded ? "Rewarded OK" : "Rewarded not shown");
            },
            TestLevel(43));
}

void TestAdsScreen::ShowBanner() {
    if (auto ads = Services::Navrok::Ads()) ads->ShowBanner();
    SetResult("Show Banner: OK");
}

void TestAdsScreen::HideBanner() {
    if (auto ads = Services::Navrok::Ads()) ads->HideBanner();
    SetResult("Hide Banner: OK");
}

}  // namespace Game::Mobile
