#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Services {

/// The user-acquisition campaign kinds.
enum class CampaignType { CPI_CPM = 0, AD_ROAS = 1, IAP = 2, BLENDED = 3, CPA_CPE = 4, Unknown = 5, Organic = 6 };

/// What the kit reads of an Adjust attribution.
struct AdjustAttribution {
    std::string campaign;
};

/// Classifies the Adjust campaign.
class IUAService {
public:
    virtual ~IUAService() = default;
    /// The current campaign type.
    virtual CampaignType GetCampaignType() const = 0;
    /// Reclassifies from a new attribution (null: organic).
    virtual void UpdateCampaignType(const std::optional<AdjustAttribution>& attribution) = 0;
    /// Asks Adjust for the current attribution.
    virtual void RefreshCampaignType() = 0;
};

/// The kit's user-acquisition service.
class UAService final : public IUAService {
public:
    /// Asks for the attribution through `attributionQuery` (Adjust's callback query), if given.
    using AttributionQuery = std::function<void(std::function<void(std::optional<AdjustAttribution>)>)>;
    explicit UAService(AttributionQuery attributionQuery = {});

    CampaignType GetCampaignType() const override;
    void UpdateCampaignType(const std::optional<AdjustAttribution>& attribution) override;
    void RefreshCampaignType() override;
    /// The classification rule on a campaign name (upper-cased first; the first marker found wins).
    static CampaignType Classify(const std::optional<AdjustAttribution>& attribution);

private:
    AttributionQuery _attributionQuery;
    mutable std::mutex _mutex;  // the Adjust callback may come from its own thread
    CampaignType _campaignType = CampaignType::Unknown;
};

}  // namespace Services
