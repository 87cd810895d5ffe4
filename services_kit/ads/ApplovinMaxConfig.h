#pragma once
#include "services_kit/base/AppRegistrySettings.h"
#include "services_kit/base/IMaxSdk.h"

#include <memory>
#include <string>
#include <vector>

namespace Services {
class IDataService;
}

namespace Services::Ads {

/// The one typed view of the ad settings: ad unit ids from the packaged settings, switches from the
/// remote configuration, read anew at every call so a later configuration takes effect at once.
class ApplovinMaxConfig {
public:
    ApplovinMaxConfig(std::shared_ptr<IDataService> dataService, AppMarketConfig appMarketConfig);

    std::string ADUnitBanner() const { return _appMarketConfig.applovin.adUnitBanner; }
    std::string ADUnitInterstitial() const { return _appMarketConfig.applovin.adUnitInterstitial; }
    std::string ADUnitRewarded() const { return _appMarketConfig.applovin.adUnitRewarded; }
    std::string ADUnitMrec() const { return _appMarketConfig.applovin.adUnitMrec; }
    bool BannerEnabled() const;
    bool InterEnabled() const;
    bool RewardEnabled() const;
    bool MrecEnabled() const;
    std::string ADUnitAmazonBannerMobile() const { return _appMarketConfig.amazon.bannerMobile; }
    std::string ADUnitAmazonBannerTablet() const { return _appMarketConfig.amazon.bannerTablet; }
    std::string ADUnitAmazonMrec() const { return _appMarketConfig.amazon.mrec; }
    std::string ADUnitAmazonRewarded() const { return _appMarketConfig.amazon.rewarded; }
    /// The video slot when video interstitials are on, else the static one.
    std::string ADUnitAmazonInterstitial() const;
    /// The Amazon interstitial is bid as video.
    bool AmazonVideoInterstitialEnabled() const;
    std::string AmazonAppId() const { return _appMarketConfig.amazon.appId; }
    bool ShowMediationDebugger() const;
    MaxBannerPosition BannerPosition() const;
    /// Needs both the ad-quality SDK and its banner monitoring.
    bool BannerMonitoringEnabled() const;
    int BannerRefreshInterval() const;  ///< seconds
    bool RewardedInterstitialEnabled() const;
    std::vector<std::string> RewardedInterstitialIgnoredNetworks() const;

private:
    std::shared_ptr<IDataService> _dataService;
    AppMarketConfig _appMarketConfig;
};

}  // namespace Services::Ads
