#pragma once
#include "engine/content/JsonMapper.h"

#include <optional>
#include <string>
#include <vector>

// The `adConfig` section of the kit's remote records.
namespace Services::Ads {

/// Showing an interstitial in place of a rewarded advertisement.
struct RewardedInterstitialConfig {
    bool enabled = false;
    std::vector<std::string> ignoredNetworks{
            "Facebook"};  ///< networks whose higher revenue never replaces a rewarded ad
    ENGINE_FIELDS(RewardedInterstitialConfig, enabled, ignoredNetworks)
};

/// Slot switches.
struct AdSlots {
    bool bannerEnabled = true;
    bool interEnabled = true;
    bool rewardEnabled = true;
    bool mrecEnabled = false;
    bool amazonVideoInterstitialEnabled = false;
    int bannerPosition = 7;  ///< MAX banner position, 7 = bottom centre
    RewardedInterstitialConfig rewardedInterstitial;
    ENGINE_FIELDS(AdSlots, bannerEnabled, interEnabled, rewardEnabled, mrecEnabled, amazonVideoInterstitialEnabled,
                  bannerPosition, rewardedInterstitial)
};

/// The ad-quality monitoring SDK.
struct AdQualityConfig {
    bool enabled = false;
    std::optional<std::string> apiKey;
    int limitFullscreenAdsInSeconds = 30;  ///< seconds
    bool bannerMonitoringEnabled = false;
    int bannerRefreshRate = 10;  ///< seconds
    bool debuggerEnabled = false;
    ENGINE_FIELDS(AdQualityConfig, enabled, apiKey, limitFullscreenAdsInSeconds, bannerMonitoringEnabled,
                  bannerRefreshRate, debuggerEnabled)
};

/// The load watchdog.
struct AdLoadWatchdogConfig {
    bool enabled = false;
    int cooldown = 10;  ///< seconds between checks
    ENGINE_FIELDS(AdLoadWatchdogConfig, enabled, cooldown)
};

/// Advertisement settings of the remote configuration.
struct AdConfig {
    int skipAfterAppStart = 30;         ///< seconds
    int skipAfterAnyInterstitial = 35;  ///< seconds
    int skipAfterAnyRewarded = 45;      ///< seconds
    bool adjustAdRevenueEnabled = false;
    bool maxSdkShowMediationDebugger = false;
    AdSlots adSlots;
    AdQualityConfig adQuality;
    AdLoadWatchdogConfig adLoadWatchdog;
    std::optional<std::string> adjustFirstLevelStartToken;
    ENGINE_FIELDS(AdConfig, skipAfterAppStart, skipAfterAnyInterstitial, skipAfterAnyRewarded, adjustAdRevenueEnabled,
                  maxSdkShowMediationDebugger, adSlots, adQuality, adLoadWatchdog, adjustFirstLevelStartToken)
};

}  // namespace Services::Ads
