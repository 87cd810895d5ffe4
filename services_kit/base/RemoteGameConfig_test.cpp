/*
 * Checks how JSON text becomes the kit's records: an absent key keeps the member's initial value,
 * a given key replaces it at its own depth, and text that is not an object yields no record. The
 * tests go through NavrokUtils, so they cover the engine's mapper together with the field lists
 * the records declare. The last test applies the same mapping to the registry settings.
 */
#include "services_kit/base/RemoteGameConfig.h"

#include "services_kit/base/AppRegistrySettings.h"
#include "services_kit/base/NavrokUtils.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

// An empty object is valid input, so a record comes back with its initial values untouched. These
// are the values in force whenever the remote configuration leaves a section out, so a default
// changed in a record has to be changed here too.
TEST(RemoteGameConfigTest, EmptyGameConfigKeepsEveryDefault) {
    auto config = NavrokUtils::FromJson<RemoteGameConfig>("{}");
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->exceptionTracking.enabled);
    EXPECT_EQ(config->exceptionTracking.timeout, 0);
    EXPECT_EQ(config->exceptionTracking.logLevels, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(config->sessionTracking.minimalGapBetweenSessions, 120);
    EXPECT_TRUE(config->cmp.enabled);
    EXPECT_FALSE(config->cmp.enabledForEmptyIdfa);
    EXPECT_TRUE(config->cpaEvents.empty());
    const auto& ads = config->adConfig;
    EXPECT_EQ(ads.skipAfterAppStart, 30);
    EXPECT_EQ(ads.skipAfterAnyInterstitial, 35);
    EXPECT_EQ(ads.skipAfterAnyRewarded, 45);
    EXPECT_TRUE(ads.adSlots.bannerEnabled && ads.adSlots.interEnabled && ads.adSlots.rewardEnabled);
    EXPECT_FALSE(ads.adSlots.mrecEnabled);
    EXPECT_EQ(ads.adSlots.bannerPosition, 7);
    EXPECT_FALSE(ads.adQuality.enabled || ads.adLoadWatchdog.enabled || ads.adSlots.rewardedInterstitial.enabled);
    EXPECT_EQ(ads.adSlots.rewardedInterstitial.ignoredNetworks, std::vector<std::string>{"Facebook"});
    EXPECT_FALSE(ads.adjustFirstLevelStartToken.has_value());
}

// Overrides work per key, not per object: adConfig gives only skipAfterAppStart, so its neighbour
// skipAfterAnyInterstitial stays 35. The given 0 replaces 30, which shows that zero counts as a
// value and not as absent. The record has no member for levelDesign, and its presence does not
// make the read fail.
TEST(RemoteGameConfigTest, GivenKeysOverrideNestedDefaultsAndUnknownKeysAreIgnored) {
    auto config = NavrokUtils::FromJson<RemoteGameConfig>(R"({
    "exceptionTracking": {"enabled": true, "timeout": 10, "logLevels": [4]},
    "adConfig": {"skipAfterAppStart": 0, "adSlots": {"mrecEnabled": true}},
    "cpaEvents": [{"type": "level", "value": 5}],
    "levelDesign": {"order": [1, 2]},
    "cmp": {"enabled": "yes"}
  })");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->exceptionTracking.enabled);
    // A given list replaces the default one: {0, 1, 4} becomes {4}, with nothing appended or
    // merged.
    EXPECT_EQ(config->exceptionTracking.logLevels, std::vector<int>{4});
    EXPECT_EQ(config->adConfig.skipAfterAppStart, 0);
    EXPECT_EQ(config->adConfig.skipAfterAnyInterstitial, 35);
    EXPECT_TRUE(config->adConfig.adSlots.mrecEnabled);
    EXPECT_TRUE(config->adConfig.adSlots.bannerEnabled);
    ASSERT_EQ(config->cpaEvents.size(), 1u);
    EXPECT_EQ(config->cpaEvents[0].value, 5);
    // Defaults also apply inside list elements, so an event without a key name gets an empty one.
    EXPECT_EQ(config->cpaEvents[0].eventKey, "");
    EXPECT_TRUE(config->cmp.enabled);  // wrong type keeps the default
}

TEST(RemoteGameConfigTest, NonObjectTextReadsAsNothing) {
    // The last three texts are valid JSON but not objects. They must be refused as well, or a
    // caller would take a record full of defaults for a real configuration.
    for (const char* text : {"", "not json", "[1,2]", "null", "42"})
        EXPECT_FALSE(NavrokUtils::FromJson<RemoteGameConfig>(text).has_value()) << text;
    EXPECT_THROW(NavrokUtils::FromJsonOrThrow<RemoteGameConfig>("{"), std::runtime_error);
}

// The settings hold two separate android blocks, config.app.android and config.android. The text
// fills only the second, so minificationType in the first keeps its default while skelvarGameId is
// read.
TEST(AppRegistrySettingsTest, ReadsNestedStoreBlocksAndSplashRule) {
    auto settings = NavrokUtils::FromJson<AppRegistrySettings>(R"({
    "version": 7,
    "config": {"app": {"name": "com.example.salon"},
               "android": {"googlePlay": {"skelvarGameId": "g1", "applovin": {"adUnitBanner": "b"},
                                          "mediations": [{"network": "n"}]}},
               "splashScreen": {"url": "https://x"}}
  })");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->version, 7);
    EXPECT_EQ(settings->config.app.name, "com.example.salon");
    EXPECT_TRUE(settings->config.app.flags.sendAdRevenue);
    EXPECT_EQ(settings->config.app.android.minificationType, "minimal");
    EXPECT_EQ(settings->config.android.googlePlay.skelvarGameId, "g1");
    EXPECT_EQ(settings->config.android.googlePlay.applovin.adUnitBanner, "b");
    EXPECT_EQ(settings->config.android.googlePlay.mediations.size(), 1u);
    EXPECT_TRUE(settings->config.splashScreen.IsEmpty());  // url without colour
    // A splash screen counts as empty until both url and colour are set; adding the colour to the
    // url already read flips the answer.
    settings->config.splashScreen.color = "#fff";
    EXPECT_FALSE(settings->config.splashScreen.IsEmpty());
}

}  // namespace
}  // namespace Services
