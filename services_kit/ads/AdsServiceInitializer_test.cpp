#include "services_kit/ads/AdsServiceInitializer.h"

#include "services_kit/ads/MaxEventRelay.h"
#include "services_kit/ads/RateLimitedAdsService.h"
#include "services_kit/ads/standins/StandinUserMessagingPlatform.h"
#include "services_kit/ads/testing/AdsChainFixture.h"
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"

#include <gtest/gtest.h>

namespace Services::Ads {
namespace {

class AdsInitializerTest : public testing::AdsChainFixture {
protected:
    AdsInitializerTest() {
        consent = std::make_shared<Standins::StandinUserMessagingPlatform>(journal, delivery);
        environment.Consent = consent;
        // The ready flag is static and outlives the fixture, so the destructor sets it back to
        // false to keep it from leaking into later tests.
        Analytics::FirebaseEventBuilder::SetFirebaseReady(true);
        data->config.cmp.enabledForEmptyIdfa = true;  // the test device has no advertising id
    }
    ~AdsInitializerTest() override {
        if (initializer) initializer->Dispose();
        Analytics::FirebaseEventBuilder::SetFirebaseReady(false);
    }
    // Launches the routine without waiting for its end: the time-out test still finds the consent
    // part open after this returns.
    void Start() {
        AdsServiceInitializerContext context;
        context.services = services;
        context.adsService = facade;
        context.appMarketConfig = market;
        initializer = std::make_shared<AdsServiceInitializer>(context, environment);
        Run(AdsServiceInitializer::DoInitialize(initializer));
    }
    /// Lets the SDKs answer for a few rounds.
    void Settle(int rounds = 6) {
        for (int i = 0; i < rounds; ++i) Deliver();
    }
    // Keeps the first argument of each recorded SetConsent call, in call order, such as
    // "0=Denied".
    std::vector<std::string> Consents() const {
        std::vector<std::string> values;
        for (const auto& c : journal->Calls("SetConsent")) values.push_back(c.args.at(0));
        return values;
    }

    std::shared_ptr<Standins::StandinUserMessagingPlatform> consent;
    std::shared_ptr<AdsService> facade = std::make_shared<AdsService>();
    std::shared_ptr<AdsServiceInitializer> initializer;
};

// Consent may reach MAX as true in three rows only: the user agrees in the form, agreed earlier,
// or lives where none is required. Both error rows script a user who would agree and still expect
// false, which shows that an error outweighs the scripted choice. The action column is filled only
// where the form itself is answered, so an earlier answer must not be reported again.
TEST_F(AdsInitializerTest, MaxAndFirebaseHearWhatTheUserChoseNeverAGrantByDefault) {
    struct Case {
        const char* name;
        bool cmpEnabled;
        ConsentStatus status;
        std::optional<bool> user;
        std::optional<ConsentError> updateError, formError;
        bool maxConsent;
        const char* action;  // the form's action, or null
    } cases[] = {
            {"consent switched off, never asked", false, ConsentStatus::Required, std::nullopt, {}, {}, false, nullptr},
            {"form: user agrees", true, ConsentStatus::Required, true, {}, {}, true, "grant"},
            {"form: user refuses", true, ConsentStatus::Required, false, {}, {}, false, "refuse"},
            {"obtained earlier: agreed", true, ConsentStatus::Obtained, true, {}, {}, true, nullptr},
            {"obtained earlier: refused", true, ConsentStatus::Obtained, false, {}, {}, false, nullptr},
            {"not required in the region", true, ConsentStatus::NotRequired, std::nullopt, {}, {}, true, nullptr},
            {"status unknown", true, ConsentStatus::Unknown, std::nullopt, {}, {}, false, nullptr},
            {"update error", true, ConsentStatus::Required, true, ConsentError{3, "offline"}, {}, false, nullptr},
            {"form error", true, ConsentStatus::Required, true, {}, ConsentError{5, "form failed"}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal->Clear();
        analytics->Events.clear();
        facade = std::make_shared<AdsService>();
        NewSdk();
        consent = std::make_shared<Standins::StandinUserMessagingPlatform>(journal, delivery);
        environment.Consent = consent;
        data->config.cmp.enabled = c.cmpEnabled;
        consent->ScriptStatus(c.status, c.user);
        consent->ScriptErrors(c.updateError, c.formError);
        Start();
        Settle();
        ASSERT_TRUE(initializer->CmpComplete());
        // This has to be an ASSERT, since the next line reads element 0. The count of one also
        // rules out a provisional value being sent before the final one.
        ASSERT_EQ(max->Journal().Calls("SetHasUserConsent").size(), 1u);
        EXPECT_EQ(max->Journal().Calls("SetHasUserConsent")[0].args[0], c.maxConsent ? "true" : "false");
        const std::string expected = c.maxConsent ? "Granted" : "Denied";
        EXPECT_EQ(Consents(), (std::vector<std::string>{"0=" + expected}));
        const auto* action = First<Analytics::Events::ConsentActionEvent>();
        // A missing event and a null action both become the empty string, so rows without a form
        // pass only if no action was recorded.
        EXPECT_EQ(action ? action->Action : "", c.action ? c.action : "");
        EXPECT_TRUE(facade->IsInitialized()) << "the chain is installed on every path";
        // The next Start overwrites the pointer and the destructor disposes only the last
        // initializer, so each row disposes its own.
        initializer->Dispose();
    }
}

TEST_F(AdsInitializerTest, ConsentPlatformThatNeverAnswersEndsTheWaitWithoutConsent) {
    consent->ScriptAnswers(false);
    Start();
    // The steps bracket the 30 s limit: counted as 30 steps a second, 29 * 30 = 870 steps reach 29
    // s, and the 60 further ones below reach 31 s.
    Step(29 * 30);
    EXPECT_FALSE(initializer->CmpComplete()) << "the kit's start-up waits for the answer";
    Step(2 * 30);
    EXPECT_TRUE(initializer->CmpComplete());
    EXPECT_TRUE(out->Has("W [AdsService] CMP gave no answer in 30 s, going on without consent"));
    Settle();
    EXPECT_EQ(max->Journal().Calls("SetHasUserConsent").at(0).args[0], "false");
    EXPECT_EQ(Consents(), (std::vector<std::string>{"0=Denied"}));
    EXPECT_TRUE(facade->IsInitialized());
}

TEST_F(AdsInitializerTest, FailedMaxStartKeepsTheNoopServiceAndTooFewNetworksAreReported) {
    max->ScriptStart(false);
    Start();
    Settle();
    EXPECT_TRUE(out->Has("E [AdsService] MaxSdk initialization failure"));
    EXPECT_FALSE(facade->IsInitialized());
    bool answered = false;
    // The flag turns true only if the callback runs and receives false, so a dropped callback
    // fails the test too.
    facade->ShowInterstitial("interstitial.x", {}, [&](bool r) { answered = !r; });
    EXPECT_TRUE(answered);

    // The second half needs an SDK without the scripted start failure and a facade that has not
    // been used yet.
    NewSdk();
    facade = std::make_shared<AdsService>();
    Start();
    Settle();
    EXPECT_TRUE(out->Has("E [AdsService] MaxSdk no networks available")) << "the stand-in mediates one network";
    EXPECT_TRUE(facade->IsInitialized());
    // The facade must hold the rate limiter, the chain's outer link, so shows pass through it
    // first. Having too few networks is logged but does not stop the installation.
    EXPECT_TRUE(std::dynamic_pointer_cast<RateLimitedAdsService>(facade->Container().GetItem()));
    EXPECT_TRUE(out->Has("K Country=US"));
}

// The wish is made while no chain exists, so the single ShowBanner that MAX records must come from
// the replay at the swap.
TEST_F(AdsInitializerTest, BannerWishedBeforeTheSwapIsShownOnTheChain) {
    facade->ShowBanner();
    Start();
    Settle();
    ASSERT_TRUE(facade->IsInitialized());
    EXPECT_EQ(max->Journal().Calls("ShowBanner").size(), 1u);
}

}  // namespace
}  // namespace Services::Ads
