#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The ad-quality monitoring SDK as the kit calls it.
namespace Services::Ads {

/// A blocked creative.
struct AdQualityIncident {
    std::string Format;  ///< "BANNER", "INTERSTITIAL" or "REWARDED"
    std::string Network;
    std::string CreativeId;
    std::string AdUnitId;
    std::vector<std::string> Reasons;
};

/// The SDK. Its callbacks arrive on its delivery thread.
class IAdQualitySdk {
public:
    virtual ~IAdQualitySdk() = default;
    /// Starts for the MAX mediation; `complete` gets an error text or nothing.
    virtual void Initialize(const std::string& apiKey, bool debug, int limitFullscreenAdsInSeconds,
                            std::function<void(std::optional<std::string>)> complete) = 0;
    virtual std::string Version() = 0;
    virtual void ShowIntegrationDashboard() = 0;
    /// Watches the loads of an ad unit; `name` labels a banner by its position.
    virtual void StartMonitoring(const std::string& adUnitId, const std::string& format, const std::string& name) = 0;
    /// Handlers of one format: a creative blocked, a creative analysed clean.
    virtual void SetHandlers(const std::string& format, std::function<void(const AdQualityIncident&)> blocked,
                             std::function<void()> analysed) = 0;
};

}  // namespace Services::Ads
