#include "services_kit/ads/ApplovinMaxAdsLoader.h"

#include "services_kit/ads/AdLoadWatchdog.h"
#include "services_kit/ads/testing/AdsChainFixture.h"

#include <gtest/gtest.h>

namespace Services::Ads {
namespace {

class AdsLoaderTest : public testing::AdsChainFixture {
protected:
    // Picks out the back-off warnings, so that back() is the latest retry whatever else was logged
    // since.
    std::vector<std::string> RetryLines() const {
        std::vector<std::string> lines;
        for (const auto& l : out->lines)
            if (l.find("Ad load failed") != std::string::npos) lines.push_back(l);
        return lines;
    }
};

// The loop runs eight failures: five that double the delay and three more that show it stays at 32
// s.
TEST_F(AdsLoaderTest, FailedLoadsBackOffExponentiallyUpToThirtyTwoSecondsAndASuccessResets) {
    BuildChain();
    max->ScriptFill(false);
    loader->LoadInterstitial();
    const float expected[] = {2, 4, 8, 16, 32, 32, 32, 32};
    for (float delay : expected) {
        delivery->DeliverPending();  // the failure
        Step();
        // After a failure exactly one state holds: waiting, not loading.
        EXPECT_TRUE(loader->IsWaitingToStartLoadInterstitial());
        EXPECT_FALSE(loader->IsLoadingInterstitial());
        char line[96];
        std::snprintf(line, sizeof line, "W [AdsService] Ad load failed. Calling InvokeInterstitialReload in %.2fs",
                      delay);
        EXPECT_EQ(RetryLines().back(), line);
        // The test counts 30 steps to a second. For a delay of 2 s it takes 58 steps and still
        // expects waiting, then 4 more to pass the mark at 60.
        Step(static_cast<int>(delay * 30) - 2);
        EXPECT_TRUE(loader->IsWaitingToStartLoadInterstitial()) << "not before the delay";
        Step(4);
        EXPECT_FALSE(loader->IsWaitingToStartLoadInterstitial());
        // Each round ends with a new load in flight, whose failure opens the next round.
        EXPECT_TRUE(loader->IsLoadingInterstitial()) << "the reload went through the service";
    }
    Deliver();  // the ninth failure, made while loads still failed
    max->ScriptFill(true);
    // The pending delay is 32 s or 960 steps, so 990 steps are enough for the reload to go out,
    // this time with an ad to fill it.
    Step(33 * 30);
    Deliver();
    EXPECT_TRUE(loader->Context().LoadedInterAdInfo);
    max->ScriptFill(false);
    loader->LoadInterstitial();
    Deliver();
    // Back at 2 s: the success in between set the counter to zero, so this failure counts as the
    // first.
    EXPECT_EQ(RetryLines().back(), "W [AdsService] Ad load failed. Calling InvokeInterstitialReload in 2.00s");
}

TEST_F(AdsLoaderTest, AmazonBidsOncePerFormatAndAttachesTheAnswerToLaterLoads) {
    auto aps = std::make_shared<Standins::StandinAmazonAps>(journal, delivery);
    environment.Amazon = aps;
    market.amazon.appId = "amzn-app";
    // Only the static interstitial gets a slot, so the other formats would go to MAX without a
    // bid.
    market.amazon.interstitialStatic = "aps-inter";
    BuildChain();
    EXPECT_EQ(journal->Calls("Aps.Initialize").size(), 1u);
    loader->LoadInterstitial();
    EXPECT_TRUE(loader->IsLoadingInterstitial()) << "the bid counts as loading";
    // MAX must not be asked before the bid answers, or the load would go out without the response.
    EXPECT_EQ(max->Journal().Calls("LoadInterstitial").size(), 0u);
    Deliver();  // the bid answers; MAX loads with the answer attached
    EXPECT_TRUE(out->Has("I [AdsService] APS Static Interstitial success [p1]"));
    EXPECT_EQ(journal->Calls("SetLocalExtraParameter").at(0).args,
              (std::vector<std::string>{"inter-unit", "amazon_ad_response", "bid-response"}));
    EXPECT_EQ(max->Journal().Calls("LoadInterstitial").size(), 1u);
    loader->LoadInterstitial();
    EXPECT_EQ(journal->Calls("Aps.LoadAd").size(), 1u) << "a second load goes straight to MAX";
    EXPECT_EQ(max->Journal().Calls("LoadInterstitial").size(), 2u);
}

// Amazon is present but has no app id, so neither the setup nor a bid may reach it.
TEST_F(AdsLoaderTest, WithoutAnAmazonAppIdEveryLoadGoesStraightToMax) {
    environment.Amazon = std::make_shared<Standins::StandinAmazonAps>(journal, delivery);
    BuildChain();
    loader->LoadRewarded();
    EXPECT_TRUE(journal->Calls("Aps.Initialize").empty());
    EXPECT_TRUE(journal->Calls("Aps.LoadAd").empty());
    EXPECT_EQ(max->Journal().Calls("LoadRewardedAd").size(), 1u);
}

// Shows that blocks are counted per format, with a limit of two reloads for interstitials and one
// for rewarded ads.
TEST_F(AdsLoaderTest, AdQualityBlocksReloadTwiceForInterstitialsOnceForRewardedAndForceCloseOnlyLogs) {
    auto quality = std::make_shared<Standins::StandinAdQualitySdk>(journal, delivery);
    environment.AdQuality = quality;
    data->config.adConfig.adQuality.enabled = true;
    BuildChain();
    // Counts the exact line the ads service writes when a reload event reaches it; each comparison
    // adds 0 or 1.
    auto reloads = [&] {
        size_t n = 0;
        for (const auto& l : out->lines) n += l == "I [AdsService] Reloading interstitial";
        return n;
    };
    AdQualityIncident block{"INTERSTITIAL", "NetA", "cr1", "inter-unit", {"BAD_CREATIVE"}};
    // Three equal blocks: the first two reload, the third is ignored and logged with a block count
    // of 2.
    for (int i = 0; i < 3; ++i) {
        quality->Block(block);
        Deliver();
    }
    EXPECT_EQ(reloads(), 2u);
    EXPECT_TRUE(
            out->Has("W [AdsService] AdQuality ad block ignored | Sequential block count: 2 | Format: INTERSTITIAL | "
                     "Network: NetA | Creative: cr1 | Reason: BAD_CREATIVE"));
    EXPECT_EQ(Count("AdLoadBlockEvent"), 2u);
    quality->Analyse("INTERSTITIAL");
    Deliver();
    quality->Block({"INTERSTITIAL", "NetA", "cr2", "inter-unit", {"APP_EXPERIENCE_FORCE_CLOSE_AD"}});
    Deliver();
    EXPECT_EQ(reloads(), 2u) << "a force-closed interstitial is only logged";
    quality->Block(block);
    Deliver();
    EXPECT_EQ(reloads(), 3u) << "the clean analysis reset the count";

    AdQualityIncident rewarded{"REWARDED", "NetB", "cr3", "reward-unit", {"X"}};
    quality->Block(rewarded);
    Deliver();
    quality->Block(rewarded);
    Deliver();
    // Four events in all: two from the loop, one after the reset and one for the first rewarded
    // block. The force-closed ad and the ignored blocks add none.
    EXPECT_EQ(Count("AdLoadBlockEvent"), 4u) << "the second rewarded block in a row is ignored";
}

// Rewarded has failed and waits for its retry, while the interstitial was never loaded, so only
// the interstitial counts as stuck.
TEST_F(AdsLoaderTest, WatchdogReportsAStuckFormatOnceAndNeverAPendingRetry) {
    BuildChain();
    max->ScriptFill(false);
    loader->LoadRewarded();
    Deliver();  // the rewarded load failed and waits for its retry
    ApplovinMaxConfig config(data, market);
    auto watchdog = std::make_shared<AdLoadWatchdog>(10, limiter, loader, config, services);
    // Checked twice, because the second pass must not repeat the line of the first.
    watchdog->Check();
    watchdog->Check();
    size_t interLines = 0, rewardedLines = 0;
    for (const auto& l : out->lines) {
        // find() == 0 accepts only lines that begin with the text; each match adds 1.
        interLines += l.find("E [AdLoadWatchdog] Interstitial not ready but not loading or showing") == 0;
        rewardedLines += l.find("E [AdLoadWatchdog] Rewarded") == 0;
    }
    EXPECT_EQ(interLines, 1u) << "nothing loaded, loading or waiting: one line, never again";
    EXPECT_EQ(rewardedLines, 0u);
}

}  // namespace
}  // namespace Services::Ads
