/*
 * Checks the facade before, during and after its inner service is swapped. Before a swap, show
 * requests are refused at once, while banner and mrec wishes are remembered. ReplaceService
 * replays those wishes once on the new service, and later calls go straight to it. A recording
 * service stands in for the chain and keeps each call as text, so order and arguments can be
 * compared.
 */
#include "services_kit/ads/AdsService.h"

#include "services_kit/ads/NoopAdsService.h"
#include "services_kit/ads/testing/RecordingAdsService.h"

#include <gtest/gtest.h>

namespace Services::Ads {
namespace {

TEST(AdsServiceTest, NoopAnswersFalseAtOnceAndQueuesNothing) {
    AdsService ads;
    std::vector<bool> results;
    ads.ShowInterstitial("interstitial.a", {}, [&](bool ok) { results.push_back(ok); });
    ads.ShowInterstitialForced("interstitial.a", {}, [&](bool ok) { results.push_back(ok); });
    ads.ShowRewardedAd("rewarded.a", [&](bool ok) { results.push_back(ok); }, {});
    ads.ShowInterstitial("interstitial.a", {}, nullptr);  // a null callback is skipped
    // Four calls give three results because one has no callback. The results are read with no
    // waiting in between, so each callback must have run inside its call.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(ads.IsReady());
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedAdReadyForShow());

    auto chain = std::make_shared<testing::RecordingAdsService>();
    ads.ReplaceService(chain);
    EXPECT_TRUE(chain->calls.empty());  // nothing was kept for later
    EXPECT_TRUE(ads.IsReady());
    EXPECT_TRUE(ads.IsInitialized());
}

// The mrec wish is made before the banner wish, yet the third row expects the banner first: the
// replay order is fixed and does not follow the call order. Hiding the banner withdraws its wish,
// so the second row replays nothing.
TEST(AdsServiceTest, ReplaysBannerThenMrecWishesOnSwap) {
    struct Case {
        bool banner, hideBanner, mrec;
        std::vector<std::string> expected;
    } cases[] = {
            {true, false, false, {"ShowBanner"}},
            {true, true, false, {}},
            {true, false, true, {"ShowBanner", "ShowMrec"}},
            {false, false, true, {"ShowMrec"}},
    };
    for (const auto& c : cases) {
        AdsService ads;
        if (c.mrec) ads.ShowMrec();
        if (c.banner) ads.ShowBanner();
        if (c.hideBanner) ads.HideBanner();
        auto chain = std::make_shared<testing::RecordingAdsService>();
        ads.ReplaceService(chain);
        EXPECT_EQ(chain->calls, c.expected);
        // A second swap replays nothing.
        auto next = std::make_shared<testing::RecordingAdsService>();
        ads.ReplaceService(next);
        EXPECT_TRUE(next->calls.empty());
    }
}

TEST(AdsServiceTest, ForwardsEveryCallUnchangedToTheChain) {
    AdsService ads;
    auto chain = std::make_shared<testing::RecordingAdsService>();
    chain->interstitialReady = true;
    ads.ReplaceService(chain);
    bool got = false;
    ads.ShowInterstitial("interstitial.x", {"main", 3, "main_3"}, [&](bool ok) { got = ok; });
    ASSERT_EQ(chain->calls.back(),
              "ShowInterstitial interstitial.x LevelType: main, LevelNumber: 3, LevelName: main_3");
    // The recorder holds the callback until this call, which shows that the facade passes on the
    // caller's callback and its result.
    chain->Complete(true);
    EXPECT_TRUE(got);
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.ShowRewardedAd("rewarded.y", nullptr, {"main", 1, "main_1"});
    EXPECT_EQ(chain->calls.back(), "ShowRewardedAd rewarded.y LevelType: main, LevelNumber: 1, LevelName: main_1");
}

TEST(AdsServiceTest, NullItemsReplayNothing) {
    AdsService ads;
    ads.ShowBanner();
    // Each call leaves out one side of the swap, and neither may throw, even with a banner wished
    // beforehand.
    EXPECT_NO_THROW(ads.OnItemReplaced(nullptr, std::make_shared<testing::RecordingAdsService>()));
    EXPECT_NO_THROW(ads.OnItemReplaced(std::make_shared<NoopAdsService>(), nullptr));
}

}  // namespace
}  // namespace Services::Ads
