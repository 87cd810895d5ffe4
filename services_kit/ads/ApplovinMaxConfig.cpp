/*
 * Answers questions about ad settings by fetching the configuration from the data service at each
 * call and keeping no copy. The packaged unit ids, in contrast, are fixed at construction.
 */
#include "services_kit/ads/ApplovinMaxConfig.h"

#include "services_kit/base/IDataService.h"

namespace Services::Ads {

// The data service must not be null, since the getters below dereference it without a check.
ApplovinMaxConfig::ApplovinMaxConfig(std::shared_ptr<IDataService> dataService, AppMarketConfig appMarketConfig)
    : _dataService(std::move(dataService)), _appMarketConfig(std::move(appMarketConfig)) {}

bool ApplovinMaxConfig::BannerEnabled() const { return _dataService->AdConfig().adSlots.bannerEnabled; }
bool ApplovinMaxConfig::InterEnabled() const { return _dataService->AdConfig().adSlots.interEnabled; }
bool ApplovinMaxConfig::RewardEnabled() const { return _dataService->AdConfig().adSlots.rewardEnabled; }
bool ApplovinMaxConfig::MrecEnabled() const { return _dataService->AdConfig().adSlots.mrecEnabled; }
// Combines both sources: the live switch chooses which packaged id is returned, so the answer can
// change between calls.
std::string ApplovinMaxConfig::ADUnitAmazonInterstitial() const {
    return _dataService->AdConfig().adSlots.amazonVideoInterstitialEnabled ? _appMarketConfig.amazon.interstitialVideo
                                                                           : _appMarketConfig.amazon.interstitialStatic;
}
bool ApplovinMaxConfig::AmazonVideoInterstitialEnabled() const {
    return _dataService->AdConfig().adSlots.amazonVideoInterstitialEnabled;
}
bool ApplovinMaxConfig::ShowMediationDebugger() const { return _dataService->AdConfig().maxSdkShowMediationDebugger; }
MaxBannerPosition ApplovinMaxConfig::BannerPosition() const {
    // The configured number is cast without a range check, so it must match an enumerator's value;
    // 3, for example, gives Centered.
    return static_cast<MaxBannerPosition>(_dataService->AdConfig().adSlots.bannerPosition);
}
bool ApplovinMaxConfig::BannerMonitoringEnabled() const {
    // One copy serves both flags, so they come from the same configuration.
    const auto config = _dataService->AdConfig();
    return config.adQuality.enabled && config.adQuality.bannerMonitoringEnabled;
}
// Returned whether or not ad quality or banner monitoring is enabled.
int ApplovinMaxConfig::BannerRefreshInterval() const { return _dataService->AdConfig().adQuality.bannerRefreshRate; }
bool ApplovinMaxConfig::RewardedInterstitialEnabled() const {
    return _dataService->AdConfig().adSlots.rewardedInterstitial.enabled;
}
std::vector<std::string> ApplovinMaxConfig::RewardedInterstitialIgnoredNetworks() const {
    return _dataService->AdConfig().adSlots.rewardedInterstitial.ignoredNetworks;
}

}  // namespace Services::Ads
