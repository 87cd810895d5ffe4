#pragma once
#include "services_kit/ads/IAdsService.h"

namespace Services::Ads {

/// The inner service before the mediation SDK is up: refuses every show, remembers banner and MREC wishes.
class NoopAdsService : public IAdsService, public IDeferredReady {
public:
    bool BannerShown = false;  ///< a banner was asked for and not hidden since
    bool MrecShown = false;    ///< the same for the MREC

    void ShowBanner() override { BannerShown = true; }
    void HideBanner() override { BannerShown = false; }
    void ShowMrec() override { MrecShown = true; }
    void HideMrec() override { MrecShown = false; }
    void ShowInterstitial(const std::string&, const Analytics::LevelContext&, AdCallback callback) override {
        if (callback) callback(false);
    }
    void ShowInterstitialForced(const std::string&, const Analytics::LevelContext&, AdCallback callback) override {
        if (callback) callback(false);
    }
    bool IsInterstitialReady() override { return false; }
    bool IsInterstitialReadyForShow() override { return false; }
    void ShowRewardedAd(const std::string&, AdCallback callback, const Analytics::LevelContext&) override {
        if (callback) callback(false);
    }
    bool IsRewardedAdReady() override { return false; }
    bool IsRewardedAdReadyForShow() override { return false; }
    bool IsReady() override { return false; }
};

}  // namespace Services::Ads
