/*
 * Checks the marker rule on a table of campaign names, then how the stored type moves from its
 * initial value through a query's answer to a direct update. The query is a lambda that answers at
 * once, so no SDK takes part.
 */
#include "services_kit/base/UAService.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

// A null attribution and an empty name are Organic, while "brand", a name without a marker, is
// Unknown. The lower-case rows pass only because the name is upper-cased before the search.
TEST(UAServiceTest, ClassifiesUpperCasedCampaignNameFirstMarkerWins) {
    struct Case {
        std::optional<AdjustAttribution> attribution;
        CampaignType expected;
    } cases[] = {
            {std::nullopt, CampaignType::Organic},
            {AdjustAttribution{""}, CampaignType::Organic},
            {AdjustAttribution{"spring_cpi_de"}, CampaignType::CPI_CPM},
            {AdjustAttribution{"X_CPM_Y"}, CampaignType::CPI_CPM},
            {AdjustAttribution{"x_ad_roas_y"}, CampaignType::AD_ROAS},
            {AdjustAttribution{"a_IAP_b_CPA_c"}, CampaignType::IAP},
            {AdjustAttribution{"a_BLD_ROAS_b"}, CampaignType::BLENDED},
            {AdjustAttribution{"a_cpe_b"}, CampaignType::CPA_CPE},
            {AdjustAttribution{"brand"}, CampaignType::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UAService::Classify(c.attribution), c.expected)
                << (c.attribution ? c.attribution->campaign : "<null>");
}

TEST(UAServiceTest, StartsUnknownAndFollowsTheAttributionQuery) {
    // With no query nothing has been classified yet, so the type is Unknown and not Organic.
    UAService quiet;
    EXPECT_EQ(quiet.GetCampaignType(), CampaignType::Unknown);
    // The lambda answers inside the constructor, so the type is settled by the next line.
    UAService asked([](auto answer) { answer(AdjustAttribution{"q_CPI_1"}); });
    EXPECT_EQ(asked.GetCampaignType(), CampaignType::CPI_CPM);
    asked.UpdateCampaignType(std::nullopt);
    EXPECT_EQ(asked.GetCampaignType(), CampaignType::Organic);
}

}  // namespace
}  // namespace Services
