/*
 * Drives the ads chain, mainly through its limiter, against a scripted MAX SDK and checks what a
 * game would see. A test sets the configuration and the SDK's script, calls BuildChain, loads ads,
 * requests a show and then calls Deliver so that the SDK's events arrive. Outcomes are read from
 * the recorded callback, the log lines, the tracked analytics events, the SDK's call journal and
 * the context shared by the chain. Where a show's events are compared, they are cleared after
 * loading, so that the load's events do not count.
 */
#include "services_kit/ads/ApplovinMaxAdsService.h"
#include "services_kit/ads/ApplovinMaxCallbackListener.h"

#include "services_kit/ads/AdsProxy.h"
#include "services_kit/ads/testing/AdsChainFixture.h"
#include "services_kit/analytics/AdEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace Services::Ads {
namespace {

using Analytics::LevelContext;

class AdsServiceContractTest : public testing::AdsChainFixture {
protected:
    // Empty means the callback has not run yet, which a plain bool could not tell apart from a
    // false answer.
    std::optional<bool> result;
    int calls = 0;
    // The callback captures this, so it must not run after the test object is gone. A repeated
    // answer overwrites result and shows up only in calls.
    AdCallback Record() {
        return [this](bool r) {
            result = r;
            ++calls;
        };
    }
};

// The callback contract of the facade's chain, row by row.
TEST_F(AdsServiceContractTest, CallbackContractRowByRow) {
    // In each row exactly one of atOnce and afterShow is set: refusals answer inside the request,
    // started shows answer after delivery. The flag forced matters only when rewarded is false,
    // and a null line skips the log check. Rewarded rows use the same placement id, hence
    // "interstitial.test" in their log lines.
    struct Row {
        const char* name;
        std::function<void(AdsServiceContractTest&)> setUp;
        bool rewarded, forced;
        std::optional<bool> atOnce;     // the answer inside the request, if any
        std::optional<bool> afterShow;  // the answer after the SDK's events
        const char* line;
    } rows[] = {
            {"interstitial disabled", [](auto& t) { t.data->config.adConfig.adSlots.interEnabled = false; }, false,
             true, false, std::nullopt, "I [AdsService] Interstitial disabled [interstitial.test]"},
            {"forced, nothing loaded", [](auto& t) { t.max->ScriptFill(false); }, false, true, false, std::nullopt,
             "I [AdsService] Interstitial not ready [interstitial.test]"},
            {"interstitial shown and closed", [](auto&) {}, false, false, std::nullopt, true,
             "I [AdsService] ShowInterstitial ready [interstitial.test]"},
            {"interstitial fails to display", [](auto& t) { t.max->ScriptShow(false, false); }, false, false,
             std::nullopt, false, nullptr},
            {"rewarded disabled", [](auto& t) { t.data->config.adConfig.adSlots.rewardEnabled = false; }, true, false,
             false, std::nullopt, "I [AdsService] Rewarded disabled [interstitial.test]"},
            {"rewarded not ready", [](auto& t) { t.max->ScriptFill(false); }, true, false, false, std::nullopt,
             "I [AdsService] Rewarded not ready [interstitial.test]"},
            {"rewarded earned", [](auto&) {}, true, false, std::nullopt, true, nullptr},
            {"rewarded closed before the reward", [](auto& t) { t.max->ScriptShow(true, false); }, true, false,
             std::nullopt, false, nullptr},
            {"rewarded fails to display", [](auto& t) { t.max->ScriptShow(false, false); }, true, false, std::nullopt,
             false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows change the configuration and the SDK's script, so both start afresh here; otherwise
        // a slot switched off by one row would stay off for the next.
        data->config = {};
        NewSdk();
        // The default script, a show that succeeds and earns its reward, comes before setUp so
        // that a row can override it.
        max->ScriptShow(true, true);
        row.setUp(*this);
        BuildChain();
        LoadBoth();
        result.reset();
        calls = 0;
        // Cleared after loading, so the expected line must come from the show request itself.
        out->lines.clear();
        if (row.rewarded)
            limiter->ShowRewardedAd("interstitial.test", Record(), LevelContext("main", 3, "main_3"));
        else if (row.forced)
            limiter->ShowInterstitialForced("interstitial.test", LevelContext("main", 3, "main_3"), Record());
        else
            limiter->ShowInterstitial("interstitial.test", LevelContext("main", 3, "main_3"), Record());
        // Checked before any delivery: for a show that has started, both sides are empty, which
        // proves that no answer came early.
        EXPECT_EQ(result, row.atOnce);
        Deliver();
        // A second delivery gives a repeated answer the chance to appear; calls must still be 1.
        Deliver();
        // The condition tests whether atOnce holds a value, not whether that value is true. For
        // "rewarded disabled" it holds false, so false is still expected; for "rewarded earned" it
        // is empty, so afterShow gives true.
        EXPECT_EQ(result, row.atOnce ? row.atOnce : row.afterShow);
        EXPECT_EQ(calls, 1) << "every callback is called exactly once";
        if (row.line) {
            EXPECT_TRUE(out->Has(row.line)) << row.line;
        }
        EXPECT_FALSE(loader->Context().IsWatchingAd);
    }
}

// Follows one interstitial from request to reload. The event list is compared whole, so a missing,
// extra or reordered event fails. After one delivery the shown ad's info must be gone from the
// context.
TEST_F(AdsServiceContractTest, ShownInterstitialRaisesItsEventsInOrderAndReloads) {
    BuildChain();
    LoadBoth();
    analytics->Events.clear();
    limiter->ShowInterstitial("interstitial.end", LevelContext("main", 1, "main_1"), Record());
    EXPECT_TRUE(loader->Context().IsWatchingAd);
    Deliver();
    EXPECT_EQ(result, true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ShowAdsLevelContextEvent", "AdPotentialEvent", "AdStartEvent",
                                                  "AdShownEvent", "AdRequestEvent"}));
    EXPECT_TRUE(out->Has("I [AdsService] Reloading interstitial"));
    EXPECT_EQ(limiter->LastInterstitialPerformedAt(), now) << "a true result stamps the limiter";
    EXPECT_FALSE(loader->Context().LoadedInterAdInfo);
}

TEST_F(AdsServiceContractTest, OverlappingShowIsRefusedWhileAnAdIsWatched) {
    BuildChain();
    LoadBoth();
    limiter->ShowRewardedAd("rewarded.first", Record(), LevelContext::Empty());
    std::optional<bool> second;
    // No delivery has happened since the first request, so the rewarded ad still counts as
    // watched. The forced variant skips the rate limits, which leaves the overlap as the reason
    // for the refusal. The first show must still end with its own true answer.
    limiter->ShowInterstitialForced("interstitial.second", LevelContext::Empty(), [&](bool r) { second = r; });
    EXPECT_EQ(second, false);
    EXPECT_TRUE(out->Has("W [AdsService] Show refused, an ad is being watched [interstitial.second]"));
    Deliver();
    EXPECT_EQ(result, true);
    EXPECT_EQ(max->Journal().Calls("ShowInterstitial").size(), 0u);
}

// The step count is thirty per second of the time-out plus five, so the deadline has passed when
// the answer is checked. The watching flag must be cleared as well, or later shows would be
// refused as overlapping.
TEST_F(AdsServiceContractTest, ShowWithoutAnEndEventAnswersFalseAfterTheTimeOutAndIgnoresLateEvents) {
    BuildChain();
    LoadBoth();
    limiter->ShowInterstitial("interstitial.stuck", LevelContext::Empty(), Record());
    // The SDK's hidden event is never delivered: the time-out answers.
    Step(static_cast<int>(AdsProxy::ShowTimeoutSeconds * 30) + 5);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(loader->Context().IsWatchingAd);
    EXPECT_TRUE(out->Has("W [AdsService] Interstitial show timed out [interstitial.stuck]"));
    Deliver();  // the late hidden event
    // The time-out has already used up the single answer, so the late event must not call the
    // callback again.
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsServiceContractTest, ThrowingGameCallbackIsLoggedAndTheChainGoesOn) {
    BuildChain();
    LoadBoth();
    limiter->ShowInterstitial("interstitial.throw", LevelContext::Empty(),
                              [](bool) { throw std::runtime_error("game failure"); });
    Deliver();
    EXPECT_TRUE(out->Has("E [AdsService] Failure while calling the ad result callback"));
    // The flag must be cleared even though the callback threw; left set, it would block the shows
    // that follow.
    EXPECT_FALSE(loader->Context().IsWatchingAd);
}

// A rewarded request is served by the loaded interstitial when the rule is on, its network is not
// ignored and it either earns strictly more or has no rewarded ad to compete with. So 0.02 against
// 0.01 replaces, while 0.01 against 0.01 does not.
TEST_F(AdsServiceContractTest, RewardedInterstitialRule) {
    struct Case {
        const char* name;
        bool enabled;
        const char* interNetwork;
        double interRevenue;
        bool rewardedLoaded;
        double rewardedRevenue;
        bool showsInter;
        // Null when no replacement is expected; the check then demands that no
        // AdRewardedReplaceEvent was raised.
        const char* reason;
    } cases[] = {
            {"inter pays more", true, "Mintegral", 0.02, true, 0.01, true, "inter_gt_cpm"},
            {"ignored network", true, "Facebook", 0.02, true, 0.01, false, nullptr},
            {"equal revenue", true, "Mintegral", 0.01, true, 0.01, false, nullptr},
            {"no rewarded loaded", true, "Mintegral", 0.005, false, 0, true, "reward_not_loaded"},
            {"rule off", false, "Mintegral", 0.02, true, 0.01, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewSdk();
        data->config.adConfig.adSlots.rewardedInterstitial.enabled = c.enabled;
        BuildChain();
        loader->LoadInterstitial();
        // Loaded separately instead of through LoadBoth, so that one case can run without a
        // rewarded ad.
        if (c.rewardedLoaded) loader->LoadRewarded();
        Deliver();
        // A reference to the chain's shared state, changed only after delivery because the load is
        // what fills the ad infos. The rewarded info may be written only when it was loaded, as an
        // empty optional must not be dereferenced.
        auto& context = loader->Context();
        context.LoadedInterAdInfo->NetworkName = c.interNetwork;
        context.LoadedInterAdInfo->Revenue = c.interRevenue;
        if (c.rewardedLoaded) context.LoadedRewardedAdInfo->Revenue = c.rewardedRevenue;
        analytics->Events.clear();
        max->Journal().Clear();
        result.reset();
        limiter->ShowRewardedAd("rewarded.claim", Record(), LevelContext::Empty());
        EXPECT_EQ(max->Journal().Calls("ShowInterstitial").size(), c.showsInter ? 1u : 0u);
        EXPECT_EQ(Count("AdRewardedReplaceEvent"), c.reason ? 1u : 0u);
        if (c.reason) {
            auto* replace = First<Analytics::Events::AdRewardedReplaceEvent>();
            // Ends the whole test when the event is missing, because the next checks dereference
            // the pointer.
            ASSERT_TRUE(replace);
            EXPECT_EQ(replace->Reason, c.reason);
            EXPECT_EQ(replace->RewardedNetwork.has_value(), c.rewardedLoaded);
        }
        Deliver();
        EXPECT_EQ(result, true) << "the replacing interstitial closed, or the reward was earned";
    }
}

// Two interstitial loads give one first-load event but two loaded events. The revenue event is
// passed straight to the listener with a default ad info, whose revenue of 0 is logged and not
// tracked.
TEST_F(AdsServiceContractTest, CallbackListenerReportsTheFirstLoadOnceAndRefusesIllegalRevenue) {
    BuildChain();
    ApplovinMaxCallbackListener listener;
    listener.Init(services, environment.Relay);
    loader->LoadInterstitial();
    Deliver();
    loader->LoadInterstitial();
    Deliver();
    EXPECT_EQ(Count("AdFirstLoadEvent"), 1u);
    EXPECT_EQ(Count("AdLoadedEvent"), 2u);
    listener.OnAdRevenuePaidEvent(Analytics::AdType::Interstitial, "inter-unit", MaxSdkAdInfo{});
    EXPECT_TRUE(out->Has("W [AdsService] Illegal revenue [0]"));
    EXPECT_EQ(Count("AdRevenuePaidEvent"), 0u);
}

}  // namespace
}  // namespace Services::Ads
