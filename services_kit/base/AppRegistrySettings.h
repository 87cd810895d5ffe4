#pragma once
#include "engine/content/JsonMapper.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The kit's packaged settings asset ("NavrokSettings"): per-store SDK identifiers and app facts.
namespace Services {

/// Switches of the application read at run time.
struct AppFlags {
    bool sendAdRevenue = true;  ///< ad revenue is reported
    ENGINE_FIELDS(AppFlags, sendAdRevenue)
};

/// Build-time Android settings; nothing reads them at run time.
struct AppAndroidConfig {
    std::string minificationType = "minimal";
    bool noCompressOverride = true;
    ENGINE_FIELDS(AppAndroidConfig, minificationType, noCompressOverride)
};

/// Application facts.
struct AppConfig {
    std::string name;  ///< application id carried by exception reports
    std::string code;
    AppFlags flags;
    AppAndroidConfig android;
    ENGINE_FIELDS(AppConfig, name, code, flags, android)
};

/// Firebase project identifiers.
struct FirebaseConfig {
    std::string projectId;
    std::string androidGoogleServiceConfiguration;
    std::string iosGoogleServiceConfiguration;
    ENGINE_FIELDS(FirebaseConfig, projectId, androidGoogleServiceConfiguration, iosGoogleServiceConfiguration)
};

/// Facebook identifiers.
struct FacebookConfig {
    std::string appId;
    std::string clientToken;
    ENGINE_FIELDS(FacebookConfig, appId, clientToken)
};

/// AppLovin MAX SDK key and ad unit ids.
struct ApplovinConfig {
    std::string sdkKey;
    std::string adUnitBanner;
    std::string adUnitInterstitial;
    std::string adUnitRewarded;
    std::string adUnitMrec;
    ENGINE_FIELDS(ApplovinConfig, sdkKey, adUnitBanner, adUnitInterstitial, adUnitRewarded, adUnitMrec)
};

/// Amazon Publisher Services slots.
struct AmazonConfig {
    std::string appId;
    std::string bannerMobile;
    std::string bannerTablet;
    std::string interstitialStatic;
    std::string interstitialVideo;
    std::string rewarded;
    std::string mrec;
    ENGINE_FIELDS(AmazonConfig, appId, bannerMobile, bannerTablet, interstitialStatic, interstitialVideo, rewarded,
                  mrec)
};

/// One mediated network adapter.
struct MediationConfig {
    std::string network;
    std::string packageName;
    std::string version;
    ENGINE_FIELDS(MediationConfig, network, packageName, version)
};

/// Identifiers of one app store.
struct AppMarketConfig {
    std::string skelvarGameId;  ///< the publisher's id of this game
    std::string adjustAppToken;
    std::string admobAppId;
    ApplovinConfig applovin;
    AmazonConfig amazon;
    std::vector<MediationConfig> mediations;
    ENGINE_FIELDS(AppMarketConfig, skelvarGameId, adjustAppToken, admobAppId, applovin, amazon, mediations)
};

/// The Android stores.
struct AppMarketAndroidConfig {
    AppMarketConfig googlePlay;  ///< the block the kit uses
    AppMarketConfig amazonStore;
    ENGINE_FIELDS(AppMarketAndroidConfig, googlePlay, amazonStore)
};

/// Splash screen; empty unless both url and colour are given.
struct SplashScreenConfig {
    std::optional<std::string> url;
    std::optional<std::string> color;
    /// True when url or colour is missing.
    bool IsEmpty() const { return !url || !color; }
    ENGINE_FIELDS(SplashScreenConfig, url, color)
};

/// The settings' configuration block.
struct AppRegistryConfig {
    AppConfig app;
    FirebaseConfig firebase;
    FacebookConfig facebook;
    AppMarketAndroidConfig android;
    AppMarketConfig ios;
    SplashScreenConfig splashScreen;
    ENGINE_FIELDS(AppRegistryConfig, app, firebase, facebook, android, ios, splashScreen)
};

/// Kit settings held outside the authored record: endpoints and the publisher's bearer token.
/// The token is a secret, so it is read from the environment first and never logged.
struct NavrokEndpoints {
    std::string configBaseUrl;      ///< path ends with "/mobile/configs/"
    std::string infoUrl;            ///< path ends with "/info"
    std::string cloudFunctionsUrl;  ///< base of the kit maker's cloud functions ("remoteConfig" is appended)
    std::string bearerToken;        ///< secret; never logged
    ENGINE_FIELDS(NavrokEndpoints, configBaseUrl, infoUrl, cloudFunctionsUrl, bearerToken)
};

/// Root of the settings asset.
struct AppRegistrySettings {
    int64_t version = 0;  ///< logged at load
    AppRegistryConfig config;
    NavrokEndpoints endpoints;
    ENGINE_FIELDS(AppRegistrySettings, version, config, endpoints)
};

}  // namespace Services
