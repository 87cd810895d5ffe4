/*
 * Drives the limiter with a hand-set clock, a recording inner service and a stub configuration. A
 * test sets the time, asks for permission or a show, completes the show through the inner service,
 * and then checks the result, the stamps and the log. The expected times rest on the stub's limits
 * of 30 seconds after start, 35 after an interstitial and 45 after a rewarded ad.
 */
#include "services_kit/ads/RateLimitedAdsService.h"

#include "services_kit/ads/testing/RecordingAdsService.h"
#include "services_kit/logger/LoggerService.h"
#include "services_kit/remote_config/testing/StubDataService.h"

#include <gtest/gtest.h>

namespace Services::Ads {
namespace {

// Keeps log lines in memory; the W and E prefixes make a warning or an error differ from a plain
// line, so an exact comparison also checks the level.
struct LineOutput : Logging::ILoggerOutput {
    std::vector<std::string> lines;
    void Log(const std::string& m) override { lines.push_back(m); }
    void LogWarning(const std::string& m) override { lines.push_back("W " + m); }
    void LogError(const std::string& m, std::exception_ptr) override { lines.push_back("E " + m); }
    void SetCustomKey(const std::string&, const std::string&) override {}
};

class RateLimitedAdsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_shared<Services::testing::StubDataService>();
        auto logger =
                std::make_shared<Logging::LoggerService>(std::vector<std::shared_ptr<Logging::ILoggerOutput>>{out});
        NavrokBaseServices services;
        services.Logger = logger;
        services.Data = data;
        // Loaded by default, so a refusal in a test comes from a limit unless the test clears this
        // flag.
        inner->interstitialReady = true;
        // The clock reads the fixture's field at the time of the call, so assigning to now moves
        // time for the limiter.
        limiter = std::make_unique<RateLimitedAdsService>(inner, services, [this] { return now; });
    }
    // Clears earlier lines first, so the output afterwards belongs to this one check.
    bool Allowed() {
        out->lines.clear();
        return limiter->CanShowInterstitial();
    }

    float now = 0;
    std::shared_ptr<LineOutput> out = std::make_shared<LineOutput>();
    std::shared_ptr<testing::RecordingAdsService> inner = std::make_shared<testing::RecordingAdsService>();
    std::shared_ptr<Services::testing::StubDataService> data;
    std::unique_ptr<RateLimitedAdsService> limiter;
};

// With both stamps at 0 the three limits all count from start and give way in turn: 29.99 fails
// the 30, 30.0 passes it but fails the 35, 40.5 passes that but fails the 45, and 45.0 passes them
// all.
TEST_F(RateLimitedAdsServiceTest, StampsAtZeroHoldInterstitialsBackUntilFortyFiveWithEachLine) {
    struct Case {
        float clock;
        bool allowed;
        std::string line;
    } cases[] = {
            {29.99f, false,
             "[AdsService] Interstitial rate-limited | skipAfterAppStart: 30 | Seconds since start: 29.99"},
            {30.0f, false,
             "[AdsService] Interstitial rate-limited | skipAfterAnyInterstitial: 35 | Seconds since inter: 30.00 | "
             "Seconds "
             "since start: 30.00 | Last inter at: 0.00"},
            {40.5f, false,
             "[AdsService] Interstitial rate-limited | skipAfterAnyRewarded: 45 | Seconds since reward: 40.50 | "
             "Seconds since "
             "start: 40.50 | Last rewarded at: 0.00"},
            {45.0f, true, ""},
    };
    for (const auto& c : cases) {
        now = c.clock;
        EXPECT_EQ(Allowed(), c.allowed) << c.clock;
        // An empty expected line stands for no output at all, as on an allowed check.
        if (c.line.empty())
            EXPECT_TRUE(out->lines.empty());
        else
            EXPECT_EQ(out->lines, std::vector<std::string>{c.line});
    }
}

TEST_F(RateLimitedAdsServiceTest, ResetStampsLeaveOnlyTheAppStartLimit) {
    // Far enough back to lift both limits: at 30 the distance is 30 + 9999 = 10029 seconds, well
    // over 35 and 45.
    limiter->SetLastInterstitialPerformedAt(-9999);
    limiter->SetLastRewardedPerformedAt(-9999);
    now = 30.0f;
    EXPECT_TRUE(Allowed());
    inner->interstitialReady = false;
    EXPECT_FALSE(Allowed());
    EXPECT_TRUE(out->lines.empty());  // not loaded: no line
}

TEST_F(RateLimitedAdsServiceTest, TrueResultsStampTheirKindFalseResultsDoNot) {
    limiter->SetLastInterstitialPerformedAt(-9999);
    limiter->SetLastRewardedPerformedAt(-9999);
    // Past the start limit, so the outcome depends on the stamps.
    now = 100;
    std::vector<bool> results;
    limiter->ShowInterstitial("interstitial.a", {}, [&](bool ok) { results.push_back(ok); });
    inner->Complete(false);
    // A failed show keeps the old stamp, which is why the second show right after it is not held
    // back.
    EXPECT_FLOAT_EQ(limiter->LastInterstitialPerformedAt(), -9999);
    limiter->ShowInterstitial("interstitial.a", {}, [&](bool ok) { results.push_back(ok); });
    inner->Complete(true);
    EXPECT_FLOAT_EQ(limiter->LastInterstitialPerformedAt(), 100);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    // The success stamped 100, so 134.99 leaves 34.99 seconds, just under 35, and 135 meets the
    // limit exactly.
    now = 134.99f;
    EXPECT_FALSE(Allowed());
    now = 135;
    EXPECT_TRUE(Allowed());

    now = 200;
    limiter->ShowRewardedAd("rewarded.a", nullptr, {});  // never limited, null callback allowed
    inner->Complete(true);
    EXPECT_FLOAT_EQ(limiter->LastRewardedPerformedAt(), 200);
    // Now the rewarded stamp of 200 decides: 44.9 seconds are too few and 45 are enough, while the
    // interstitial of 100 is long past its limit.
    now = 244.9f;
    EXPECT_FALSE(Allowed());
    now = 245;
    EXPECT_TRUE(Allowed());
}

TEST_F(RateLimitedAdsServiceTest, RefusalAnswersFalseAtOnceAndForcedSkipsTheCheck) {
    // Below the start limit of 30, so the plain show must be refused without reaching the inner
    // service.
    now = 10;
    // Starts as true so that a false afterwards proves the callback delivered it.
    bool called = false, result = true;
    limiter->ShowInterstitial("interstitial.a", {}, [&](bool ok) {
        called = true;
        result = ok;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
    EXPECT_TRUE(inner->calls.empty());

    limiter->ShowInterstitialForced("interstitial.f", {}, [&](bool ok) { result = ok; });
    ASSERT_EQ(inner->calls.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    EXPECT_EQ(inner->calls[0].rfind("ShowInterstitial interstitial.f", 0), 0u);  // forced goes down as a plain show
    inner->Complete(true);
    EXPECT_TRUE(result);
    // Skipping the check does not skip the stamp.
    EXPECT_FLOAT_EQ(limiter->LastInterstitialPerformedAt(), 10);
}

// With limits of 0 the strict comparisons 0 < 0 are false, so an interstitial passes even at time
// 0 with both stamps at 0.
TEST_F(RateLimitedAdsServiceTest, ZeroLimitsFromTheConfigurationAllowEveryLoadedInterstitial) {
    data->config.adConfig.skipAfterAppStart = 0;
    data->config.adConfig.skipAfterAnyInterstitial = 0;
    data->config.adConfig.skipAfterAnyRewarded = 0;
    now = 0;
    EXPECT_TRUE(Allowed());
    EXPECT_TRUE(limiter->IsInterstitialReadyForShow());
}

}  // namespace
}  // namespace Services::Ads
