#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The Adjust attribution SDK as the kit calls it. Callbacks arrive on the SDK's delivery thread.
namespace Services::Analytics {

/// What the kit reads of an attribution.
struct AdjustAttribution {
    std::string Network, Campaign, Creative, Adgroup, TrackerToken, CostCurrency;
    std::optional<double> CostAmount;
};

/// An ad-revenue record.
struct AdjustAdRevenue {
    std::string Source;
    double Revenue = 0;
    std::string Currency;
    std::string Network, Unit, Placement;
};

/// The SDK.
class IAdjust {
public:
    virtual ~IAdjust() = default;
    virtual void AddGlobalCallbackParameter(const std::string& key, const std::string& value) = 0;
    /// Starts with the app token (production environment) and the two callbacks.
    virtual void InitSdk(const std::string& appToken, std::function<void(const AdjustAttribution&)> attributionChanged,
                         std::function<void(const std::string& adid)> sessionSuccess) = 0;
    /// Asks for the advertising id.
    virtual void GetAdid(std::function<void(const std::string&)> callback) = 0;
    /// Asks whether the SDK is enabled.
    virtual void IsEnabled(std::function<void(bool)> callback) = 0;
    /// An event by token with callback parameters.
    virtual void TrackEvent(const std::string& token,
                            const std::vector<std::pair<std::string, std::string>>& params) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& revenue) = 0;
};

}  // namespace Services::Analytics
