/*
 * Derives a campaign type from the name in an Adjust attribution and keeps the latest result. The
 * constructor already asks the query once, and each answer passes through UpdateCampaignType,
 * which writes under the mutex that readers take. Without a query the type stays Unknown until an
 * update is made.
 */
#include "services_kit/base/UAService.h"

#include <algorithm>
#include <cctype>

namespace Services {

// The answer may arrive before the constructor returns; that works because the mutex and the type
// are initialized before the body runs.
UAService::UAService(AttributionQuery attributionQuery) : _attributionQuery(std::move(attributionQuery)) {
    RefreshCampaignType();
}

CampaignType UAService::GetCampaignType() const {
    std::lock_guard guard(_mutex);
    return _campaignType;
}

CampaignType UAService::Classify(const std::optional<AdjustAttribution>& attribution) {
    if (!attribution || attribution->campaign.empty()) return CampaignType::Organic;
    std::string name = attribution->campaign;
    // Taking the character as unsigned char matters: toupper is undefined for negative values,
    // which non-ASCII bytes can have.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    auto has = [&](const char* marker) { return name.find(marker) != std::string::npos; };
    // Markers include both underscores, so "x_cpi" matches nothing and ends as Unknown. The order
    // decides when a name holds several: "a_IAP_b_CPA_c" is IAP.
    if (has("_CPI_") || has("_CPM_")) return CampaignType::CPI_CPM;
    if (has("_AD_ROAS_")) return CampaignType::AD_ROAS;
    if (has("_IAP_")) return CampaignType::IAP;
    if (has("_BLD_ROAS_")) return CampaignType::BLENDED;
    if (has("_CPA_") || has("_CPE_")) return CampaignType::CPA_CPE;
    return CampaignType::Unknown;
}

void UAService::UpdateCampaignType(const std::optional<AdjustAttribution>& attribution) {
    const auto type = Classify(attribution);
    std::lock_guard guard(_mutex);
    _campaignType = type;
}

void UAService::RefreshCampaignType() {
    if (!_attributionQuery) return;
    // The callback keeps a plain this, so the service must outlive any answer still pending.
    _attributionQuery([this](std::optional<AdjustAttribution> attribution) { UpdateCampaignType(attribution); });
}

}  // namespace Services
