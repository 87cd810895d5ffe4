/*
 * Checks that unit ids come from the packaged settings and that switches follow the configuration
 * as it changes. One config object is used throughout, so the second half would fail if values
 * were cached at construction.
 */
#include "services_kit/ads/ApplovinMaxConfig.h"

#include "services_kit/remote_config/testing/StubDataService.h"

#include <gtest/gtest.h>

namespace Services::Ads {
namespace {

TEST(ApplovinMaxConfigTest, ReadsUnitsFromSettingsAndSwitchesFromTheLiveConfiguration) {
    auto data = std::make_shared<Services::testing::StubDataService>();
    AppMarketConfig market;
    market.applovin.adUnitBanner = "banner-unit";
    market.amazon.interstitialStatic = "amz-static";
    market.amazon.interstitialVideo = "amz-video";
    ApplovinMaxConfig config(data, market);
    EXPECT_EQ(config.ADUnitBanner(), "banner-unit");
    // The switches, position and ignored networks up to the first change are the stub's defaults,
    // so changing those defaults breaks these checks.
    EXPECT_TRUE(config.BannerEnabled());
    EXPECT_FALSE(config.MrecEnabled());
    EXPECT_EQ(config.BannerPosition(), MaxBannerPosition::BottomCenter);
    EXPECT_EQ(config.ADUnitAmazonInterstitial(), "amz-static");
    EXPECT_EQ(config.RewardedInterstitialIgnoredNetworks(), std::vector<std::string>{"Facebook"});

    data->config.adConfig.adSlots.amazonVideoInterstitialEnabled = true;  // a later configuration
    // Set as a raw number to exercise the cast to MaxBannerPosition.
    data->config.adConfig.adSlots.bannerPosition = 3;
    data->config.adConfig.adQuality.bannerMonitoringEnabled = true;
    EXPECT_EQ(config.ADUnitAmazonInterstitial(), "amz-video");
    EXPECT_EQ(config.BannerPosition(), MaxBannerPosition::Centered);
    EXPECT_FALSE(config.BannerMonitoringEnabled());  // needs the ad-quality SDK too
    data->config.adConfig.adQuality.enabled = true;
    EXPECT_TRUE(config.BannerMonitoringEnabled());
    // The test never sets this value, so 10 is the stub's default.
    EXPECT_EQ(config.BannerRefreshInterval(), 10);
}

}  // namespace
}  // namespace Services::Ads
