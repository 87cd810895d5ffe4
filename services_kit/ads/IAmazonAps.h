#pragma once
#include <functional>
#include <string>
#include <vector>

// Amazon Publisher Services as the kit calls it: start-up and one header bid per request.
namespace Services::Ads {

/// What a bid is for.
enum class ApsAdKind { Banner = 0, Mrec = 1, Interstitial = 2, Video = 3 };

/// One bid request.
struct ApsAdRequest {
    ApsAdKind Kind = ApsAdKind::Banner;
    int Width = 0;
    int Height = 0;
    std::string SlotId;
};

/// The answer of a bid: a response with its price point, or an error.
struct ApsBidResult {
    bool Success = false;
    std::string PricePoint;
    std::string Response;
    int ErrorCode = 0;
    std::string ErrorMessage;
};

/// The SDK. Bid answers arrive on the SDK's delivery thread.
class IAmazonAps {
public:
    virtual ~IAmazonAps() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void EnableLogging(bool enabled) = 0;
    virtual void EnableTesting(bool enabled) = 0;
    virtual void SetMraidSupportedVersions(const std::vector<std::string>& versions) = 0;
    virtual void SetMraidPolicyCustom() = 0;
    /// Sends a bid for the MAX network; throws when it cannot be sent.
    virtual void LoadAd(const ApsAdRequest& request, std::function<void(const ApsBidResult&)> answer) = 0;
};

}  // namespace Services::Ads
