#pragma once
#include "services_kit/ads/AdQualityAdsLoader.h"
#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/AmazonAdsLoader.h"
#include "services_kit/ads/ApplovinMaxAdsLoader.h"
#include "services_kit/ads/ApplovinMaxAdsService.h"
#include "services_kit/ads/MaxEventRelay.h"
#include "services_kit/ads/RateLimitedAdsService.h"
#include "services_kit/ads/standins/StandinAdQualitySdk.h"
#include "services_kit/ads/standins/StandinAmazonAps.h"
#include "services_kit/analytics/StoreOnlyAnalyticsService.h"
#include "services_kit/base/standins/StandinMaxSdk.h"
#include "services_kit/core/testing/KitFixture.h"
#include "services_kit/logger/LoggerService.h"
#include "services_kit/remote_config/testing/StubDataService.h"

#include <algorithm>

namespace Services::Ads::testing {

/// Log lines as "I|W|E [origin] message".
struct LineOutput : Logging::ILoggerOutput {
    std::vector<std::string> lines;
    void Log(const std::string& m) override { lines.push_back("I " + m); }
    void LogWarning(const std::string& m) override { lines.push_back("W " + m); }
    void LogError(const std::string& m, std::exception_ptr) override { lines.push_back("E " + m); }
    void SetCustomKey(const std::string& k, const std::string& v) override { lines.push_back("K " + k + "=" + v); }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

/// The advertisement chain over the MAX stand-in (manual delivery): SDK answers reach the chain through the
/// kit's dispatcher on the next frame.
class AdsChainFixture : public Services::testing::KitFixture {
public:
    AdsChainFixture() {
        services.Logger =
                std::make_shared<Logging::LoggerService>(std::vector<std::shared_ptr<Logging::ILoggerOutput>>{out});
        services.Data = data;
        services.Analytics = analytics;
        environment.Threading = Navrok::ThreadingHandle();
        NewSdk();
        market.applovin.adUnitBanner = "banner-unit";
        market.applovin.adUnitInterstitial = "inter-unit";
        market.applovin.adUnitRewarded = "reward-unit";
        market.applovin.adUnitMrec = "mrec-unit";
    }
    ~AdsChainFixture() override {
        limiter.reset();
        service.reset();
        loader.reset();
        environment.Relay->Dispose();
    }

    /// A fresh MAX stand-in (nothing loaded) and relay.
    void NewSdk() {
        if (environment.Relay) environment.Relay->Dispose();
        if (max) retired.push_back(max);  // its answers may still be pending on the shared delivery thread
        max = std::make_shared<Services::Standins::StandinMaxSdk>(journal, delivery);
        environment.Max = max;
        environment.Relay = std::make_shared<MaxEventRelay>(max, environment.Threading);
        environment.Relay->Attach();
    }
    /// Builds loaders, service and limiter, and sets up the full-screen slots as the initializer does.
    void BuildChain() {
        ApplovinMaxConfig config(data, market);
        maxLoader = std::make_shared<ApplovinMaxAdsLoader>(services, config, environment);
        amazonLoader = std::make_shared<AmazonAdsLoader>(maxLoader, services, config, environment);
        loader = std::make_shared<AdQualityAdsLoader>(amazonLoader, services, config, environment);
        service = std::make_shared<ApplovinMaxAdsService>(loader, services, config, environment);
        limiter = std::make_shared<RateLimitedAdsService>(service, services, [this] { return now; });
        loader->InitializeInterstitial();
        loader->InitializeRewarded();
    }
    /// The SDK delivers what is pending; the next frame hands it to the chain.
    void Deliver() {
        delivery->DeliverPending();
        Step();
    }
    /// Loads both full-screen formats.
    void LoadBoth() {
        loader->LoadInterstitial();
        loader->LoadRewarded();
        Deliver();
    }
    /// Names of the tracked events, without the namespace.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->Events) names.push_back(e.event->ToString().substr(26));
        return names;
    }
    /// The first tracked event of type T, or null.
    template <class T>
    const T* First() const {
        for (const auto& e : analytics->Events)
            if (auto* typed = dynamic_cast<const T*>(e.event.get())) return typed;
        return nullptr;
    }
    size_t Count(const std::string& name) const {
        auto names = Events();
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }

    float now = 1000;
    std::shared_ptr<LineOutput> out = std::make_shared<LineOutput>();
    std::shared_ptr<Services::testing::StubDataService> data = std::make_shared<Services::testing::StubDataService>();
    std::shared_ptr<Analytics::StoreOnlyAnalyticsService> analytics =
            std::make_shared<Analytics::StoreOnlyAnalyticsService>();
    NavrokBaseServices services;
    AppMarketConfig market;
    std::shared_ptr<Services::Standins::StandinMaxSdk> max;
    std::vector<std::shared_ptr<Services::Standins::StandinMaxSdk>> retired;
    AdsEnvironment environment;
    std::shared_ptr<ApplovinMaxAdsLoader> maxLoader;
    std::shared_ptr<AmazonAdsLoader> amazonLoader;
    std::shared_ptr<AdQualityAdsLoader> loader;
    std::shared_ptr<ApplovinMaxAdsService> service;
    std::shared_ptr<RateLimitedAdsService> limiter;
};

}  // namespace Services::Ads::testing
