/*
 * Lets a test drive code that wraps an ads service: show and hide calls are logged as text, and a
 * show's callback is parked until the test calls Complete. The readiness flags are set by the test
 * and only reported; shows are accepted whatever they say.
 */
#pragma once
#include "services_kit/ads/IAdsService.h"

#include <string>
#include <vector>

namespace Services::Ads::testing {

/// An inner ads service for tests: records calls and holds the last callback until Complete.
class RecordingAdsService : public IAdsService, public IDeferredReady {
public:
    std::vector<std::string> calls;
    AdCallback pending;
    bool interstitialReady = false;
    bool rewardedReady = false;

    /// Answers the last held callback.
    void Complete(bool result) {
        // Emptied before the call, so a callback that starts another show can park a new one
        // without it being wiped afterwards. A second Complete with nothing parked does nothing.
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(result);
    }

    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowMrec() override { calls.push_back("ShowMrec"); }
    void HideMrec() override { calls.push_back("HideMrec"); }
    void ShowInterstitial(const std::string& id, const Analytics::LevelContext& level, AdCallback callback) override {
        calls.push_back("ShowInterstitial " + id + " " + level.ToString());
        // There is one slot for all show kinds, so a show made before Complete discards the
        // earlier callback unanswered.
        pending = std::move(callback);
    }
    void ShowInterstitialForced(const std::string& id, const Analytics::LevelContext& level,
                                AdCallback callback) override {
        calls.push_back("ShowInterstitialForced " + id + " " + level.ToString());
        pending = std::move(callback);
    }
    bool IsInterstitialReady() override { return interstitialReady; }
    // Shares its flag with IsInterstitialReady, so a test cannot make the two differ; the rewarded
    // pair works alike.
    bool IsInterstitialReadyForShow() override { return interstitialReady; }
    void ShowRewardedAd(const std::string& id, AdCallback callback, const Analytics::LevelContext& level) override {
        calls.push_back("ShowRewardedAd " + id + " " + level.ToString());
        pending = std::move(callback);
    }
    bool IsRewardedAdReady() override { return rewardedReady; }
    bool IsRewardedAdReadyForShow() override { return rewardedReady; }
    bool IsReady() override { return true; }
};

}  // namespace Services::Ads::testing
