#include "services_kit/analytics/AnalyticsService.h"

#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/CpaEventsService.h"
#include "services_kit/analytics/EventHandler.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/LevelEvents.h"
#include "services_kit/analytics/SystemLoadTracking.h"
#include "services_kit/analytics/standins/StandinAdjust.h"
#include "services_kit/core/testing/KitFixture.h"
#include "services_kit/logger/LoggerService.h"
#include "services_kit/remote_config/testing/StubDataService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Services::Analytics {
namespace {

using namespace Events;

// Marks each line with its severity (I, W or E), so a test can tell a warning from an error with
// the same text. The exception passed with an error is dropped: tests can match only the message.
struct Lines : Logging::ILoggerOutput {
    std::vector<std::string> lines;
    void Log(const std::string& m) override { lines.push_back("I " + m); }
    void LogWarning(const std::string& m) override { lines.push_back("W " + m); }
    void LogError(const std::string& m, std::exception_ptr) override { lines.push_back("E " + m); }
    void SetCustomKey(const std::string&, const std::string&) override {}
    // Compares whole lines, prefix included. A message with anything added before or after it
    // counts as 0.
    size_t Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
};

class AnalyticsServiceTest : public Services::testing::KitFixture {
protected:
    // ResetForTests also clears the ready flag, so it has to run before SetFirebaseReady(true).
    // The other way round, events would stay in the builder's queue and the journal would show no
    // Firebase calls.
    AnalyticsServiceTest() {
        FirebaseEventBuilder::ResetForTests();
        FirebaseEventBuilder::SetFirebaseReady(true);
        SystemLoadTracking::ResetForTests();
        adjust = std::make_shared<Standins::StandinAdjust>(journal, delivery);
    }
    // Keeps the ready flag and any events still queued from reaching later tests, including those
    // that don't use this fixture.
    ~AnalyticsServiceTest() override { FirebaseEventBuilder::ResetForTests(); }

    // Call it after setting up whatever the service reads while starting, such as saved counters
    // or kitInitialized. An empty token gives a service whose Adjust side stays disabled.
    void Build(std::vector<CpaEvent> goals = {}, std::string token = "adj-token") {
        AnalyticsService::Environment env;
        env.Logger =
                std::make_shared<Logging::LoggerService>(std::vector<std::shared_ptr<Logging::ILoggerOutput>>{out});
        env.Threading = Navrok::ThreadingHandle();
        env.Adjust = adjust;
        env.AdjustAppToken = std::move(token);
        env.Data = data;
        // Reads the fixture's flag at each call instead of copying it, so a test can hold events
        // back first and flip the flag while the service runs.
        env.IsKitInitialized = [this] { return kitInitialized; };
        service = std::make_shared<AnalyticsService>(std::move(goals), "7.1", "7.0", "b42", nullptr, env);
        service->Start();
    }
    /// Frames for the dispatcher, with the SDK answering in between.
    void Pump(int rounds = 3) {
        // Three rounds make four frames with three deliveries between them.
        for (int i = 0; i < rounds; ++i) {
            Step();
            delivery->DeliverPending();
        }
        // The last delivery may leave work for the dispatcher. Without this extra frame that work
        // would still be waiting when the test checks its results.
        Step();
    }
    /// The Firebase events sent, as "name: p1 p2 ...".
    std::vector<std::string> Sent(bool withParameters = false) const {
        // The first argument of a journal call is the event name and the rest are "name=value"
        // texts. Only the part before '=' is kept, so the tests compare the presence and order of
        // parameters and not values that vary, such as times.
        std::vector<std::string> sent;
        for (const auto& call : journal->Calls("LogEvent")) {
            std::string line = call.args[0];
            if (withParameters) {
                line += ":";
                for (size_t i = 1; i < call.args.size(); ++i)
                    line += " " + call.args[i].substr(0, call.args[i].find('='));
            }
            sent.push_back(line);
        }
        return sent;
    }
    size_t Adjusts(const std::string& method) const { return journal->Calls(method).size(); }

    bool kitInitialized = true;
    std::shared_ptr<Lines> out = std::make_shared<Lines>();
    std::shared_ptr<Services::testing::StubDataService> data = std::make_shared<Services::testing::StubDataService>();
    std::shared_ptr<Standins::StandinAdjust> adjust;
    // Declared last and therefore released first, while the flag, log, data and Adjust objects
    // handed to it in Build still exist.
    std::shared_ptr<AnalyticsService> service;
};

// Seven queued events become eight Firebase names, because the single level start goes out as both
// first_level_start and level_start. The config update that triggers the flush is the ninth and
// must come last.
TEST_F(AnalyticsServiceTest, EventsWaitForTheKitThenGoOutInOrderBeforeTheNextOne) {
    // Set before Build so that the load events are held back as well, not just the two level
    // events tracked below.
    kitInitialized = false;
    Build();
    service->TrackEvent(std::make_shared<LevelStartEvent>(LevelContext("main", 1, "main_1")));
    service->TrackEvent(std::make_shared<LevelCompleteEvent>(LevelContext("main", 1, "main_1"), 2.5, std::nullopt));
    Pump();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(service->QueuedCount(), 7u) << "four engine phases, the publisher client's load, two level events";
    kitInitialized = true;
    Pump();
    EXPECT_TRUE(Sent().empty()) << "nothing drains the queue until an event arrives";
    service->TrackEvent(std::make_shared<AppConfigUpdateEvent>("7.0"));
    Pump();
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"engine_load", "engine_load", "engine_load", "engine_load", "subsystem_load",
                                        "first_level_start", "level_start", "level_complete", "app_config_update"}));
    EXPECT_EQ(service->QueuedCount(), 0u);
}

// Compares the complete ordered list of names for each tracked event, so a missing, extra or moved
// parameter fails the test. Values are left out because some, like session_event_id, depend on the
// cases that ran before.
TEST_F(AnalyticsServiceTest, FirebaseNamesAndParameterOrders) {
    Build();
    data->config.adConfig = {};
    // Lets the start-up load events go out now. If they were still pending, they would appear
    // among the results of the first case.
    Pump();
    journal->Clear();
    // The two common prefixes, in the order WithGameContext and WithSessionContext add them. Each
    // begins with a space because Sent puts one before every parameter name.
    const std::string G = " initial_config_version current_config_version adjust_id";
    const std::string S = " session_id session_event_id engine_time";
    struct Case {
        std::function<void()> track;
        std::vector<std::string> expected;
    } cases[] = {
            {[&] { service->TrackEvent(std::make_shared<GameStartEvent>(3, true)); },
             {"game_start:" + G + S + " process_time activity_time navrok_version local_config navrok_user_id"}},
            {[&] {
                 // Progress and reason are both given, so move_count and reason both appear at the
                 // end. The builder leaves out either one when its optional is empty.
                 service->TrackEvent(std::make_shared<LevelFailEvent>(LevelContext("main", 2, "main_2"), 0.0,
                                                                      LevelProgress{4}, "quit"));
             },
             {"level_fail:" + G + S + " level_type level_number level_name duration move_count reason"}},
            {[&] { service->TrackEvent(std::make_shared<AdRequestEvent>(AdType::MRec)); },
             {"ad_mrec_request:" + G + S + " ad_request_id"}},
            {[&] { service->TrackEvent(std::make_shared<AdNoFillEvent>(AdType::Rewarded, "rewarded.tool")); },
             {"ad_reward_nofill:" + G + S + " level_type level_number level_name ad_request_id placement_id"}},
            {[&] {
                 // One paid event yields two Firebase events: a general ad_impression ending in
                 // platform, source, unit and format, and an ad_inter_impression carrying the
                 // waterfall names, request id, show time and placement. Both start with the same
                 // level and ad info parameters.
                 MaxSdkAdInfo info;
                 info.Revenue = 0.02;
                 info.NetworkName = "Net";
                 data->flags.sendAdRevenue = false;
                 service->TrackEvent(std::make_shared<AdRevenuePaidEvent>(AdType::Interstitial, "inter-unit", info));
             },
             {"ad_impression:" + G + S +
                      " level_type level_number level_name country_code network_name network_placement creative_id "
                      "creative_review_id currency value ad_platform ad_source ad_unit_name ad_format",
              "ad_inter_impression:" + G + S +
                      " level_type level_number level_name country_code network_name network_placement creative_id "
                      "creative_review_id currency value waterfall_name waterfall_test_name ad_request_id "
                      "ad_show_time placement_id"}},
            {[&] { service->TrackEvent(std::make_shared<ConsentActionEvent>("cmp", "refuse", 3.5)); },
             {"consent_cmp_action:" + G + S +
              " engine_language os_language process_time activity_time consent_type action duration"}},
            {[&] {
                 service->TrackEvent(
                         std::make_shared<AdRewardedReplaceEvent>("reward_not_loaded", "Net", 0.01, std::nullopt, 0.0));
             },
             {"ad_reward_replace:" + G + S + " replace_reason inter_network inter_cpm"}},
    };
    for (const auto& c : cases) {
        // All cases share one service and one journal, so the earlier case's calls have to go
        // before this one is tracked.
        journal->Clear();
        c.track();
        Pump();
        EXPECT_EQ(Sent(true), c.expected);
    }
}

// The game start opens session 9 with count 1, the context-only event makes it 2 and the ad
// impression 3. An event is therefore counted even when it sends nothing or has no handler. Only
// the missing handler is warned about; the context-only event is accepted silently.
TEST_F(AnalyticsServiceTest, SessionCountAndContextOnlyEvents) {
    Build();
    Pump();
    service->TrackEvent(std::make_shared<GameStartEvent>(9, false));
    service->TrackEvent(
            std::make_shared<ShowAdsLevelContextEvent>(AdType::Interstitial, LevelContext("main", 4, "m4")));
    service->TrackEvent(std::make_shared<AdImpressionEvent>(AdType::Banner, "b", MaxSdkAdInfo{}));
    Pump();
    const auto& context = service->Context();
    EXPECT_EQ(context.SessionContext.SessionId, 9);
    EXPECT_EQ(context.SessionContext.SessionEventId, 3) << "the game start counts 1, every later event 1 more";
    EXPECT_EQ(context.AdsContext.GetLevelContext(AdType::Interstitial).LevelNumber, 4);
    EXPECT_EQ(
            out->Count("W [AnalyticsService] No event handler found for [Services.Analytics.Events.AdImpressionEvent]"),
            1u);
    EXPECT_EQ(out->Count("W [AnalyticsService] No event handler found for "
                         "[Services.Analytics.Events.ShowAdsLevelContextEvent]"),
              0u);
    // The service already has a handler for LevelStartEvent. Registration allows one per event
    // type, and a different handler name doesn't get round that.
    EXPECT_THROW(service->RegisterEventHandler(std::make_shared<EventHandler<LevelStartEvent>>("Second")),
                 std::invalid_argument);
}

TEST_F(AnalyticsServiceTest, DisabledAdjustCostsOneLogLineNotOnePerEvent) {
    Build({}, "");  // no token: Adjust never starts and reports itself disabled
    // Five events, so that a complaint repeated per event would give a count of 5 where 1 is
    // expected.
    for (int i = 0; i < 5; ++i) service->TrackEvent(std::make_shared<AppConfigUpdateEvent>("x"));
    Pump(6);
    EXPECT_EQ(out->Count("E [AnalyticsService] Adjust token is not defined"), 1u);
    EXPECT_EQ(out->Count("E [AnalyticsService] Adjust disabled"), 1u);
    EXPECT_EQ(Adjusts("Adjust.GetAdid"), 0u) << "a stopped SDK is not asked for its id";
}

// An event type private to this test, so a handler for it can be registered without colliding with
// one the service already has.
struct ProbeEvent : IAnalyticsEvent {
    NAVROK_EVENT_NAME(ProbeEvent)
};

// The handler has two reports and the Firebase one throws. The service has to catch that, log it
// once and go on to the Skelvar report of the same event.
TEST_F(AnalyticsServiceTest, FailingReportIsLoggedAndTheOtherReportsStillRun) {
    Build();
    auto handler = std::make_shared<EventHandler<ProbeEvent>>("ProbeHandler");
    bool skelvarRan = false;
    handler->Firebase = [](const ProbeEvent&, const Models::AnalyticsContext&, IAnalyticsEvent::IExtender*) {
        throw std::runtime_error("back end down");
    };
    // Captures the local flag by reference, so the event must be handled before the test returns;
    // the Pump below sees to that.
    handler->Skelvar = [&](const ProbeEvent&, const Models::AnalyticsContext&) { skelvarRan = true; };
    service->RegisterEventHandler(handler);
    service->TrackEvent(std::make_shared<ProbeEvent>());
    Pump();
    EXPECT_EQ(out->Count("E [AnalyticsService] Failure while tracking firebase event"), 1u);
    EXPECT_TRUE(skelvarRan);
}

TEST_F(AnalyticsServiceTest, FirebaseEventsLoggedBeforeReadyGoOutInOrderBeforeTheFirstAfter) {
    // The fixture has already marked Firebase ready, so this puts the builder back into its
    // holding state.
    FirebaseEventBuilder::ResetForTests();
    FirebaseEventBuilder("a").LogEvent();
    FirebaseEventBuilder("b").LogEvent();
    EXPECT_EQ(FirebaseEventBuilder::QueuedCount(), 2u);
    EXPECT_TRUE(Sent().empty());
    FirebaseEventBuilder::SetFirebaseReady(true);
    // This call finds Firebase ready and sends whatever is still queued before its own event,
    // which gives a, b, c.
    FirebaseEventBuilder("c").LogEvent();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"a", "b", "c"}));
}

// With a saved level of 7, the target of 5 is met and the target of 9 is not. The level_completed
// goal needs no target, so its 0 is accepted, while the same 0 makes ad_rwd_count invalid. The
// type ad_watch matches no tracker.
TEST_F(AnalyticsServiceTest, CpaGoals) {
    // Has to be saved before Build, since the goals are offered the stored counters when they are
    // set up.
    engine::PlayerPrefs::SetInt(CpaEventsService::MaxCompletedLevelKey, 7);
    Build({{"level_count", 5, "reached5"},
           {"level_count", 9, "reached9"},
           {"level_completed", 0, "every"},
           {"ad_rwd_count", 0, "bad"},
           {"ad_watch", 1, "unknown"}});
    Pump();
    auto tokens = [&] {
        std::vector<std::string> t;
        for (const auto& c : journal->Calls("Adjust.TrackEvent")) t.push_back(c.args[0]);
        return t;
    };
    adjust->ScriptEnabled(true);
    service->TrackEvent(std::make_shared<AppConfigUpdateEvent>("flush"));
    Pump();
    EXPECT_EQ(tokens(), (std::vector<std::string>{"reached5", "every"}))
            << "a goal reached in an earlier run reports at start; the per-occurrence goal reports at every start";
    // Setup failures arrive as Firebase events with a message parameter. Calling rfind with
    // position 0 tests for a prefix, so the goal type that follows the '@' doesn't matter, and
    // each match adds 1.
    size_t setupFailures = 0;
    for (const auto& c : journal->Calls("LogEvent"))
        for (const auto& a : c.args)
            setupFailures += a.rfind("message=Failure while setup CPA event tracker @ ", 0) == 0;
    EXPECT_EQ(setupFailures, 2u) << "the zero target and the unknown type are reported; the rest run";
    journal->Clear();
    // Level 7 equals the saved maximum and is ignored. The first level 9 raises it, which reports
    // reached9 and the per-occurrence goal; reached5 stays silent because its once-flag is set.
    // The second level 9 is a replay and is ignored too.
    service->TrackEvent(std::make_shared<LevelCompleteEvent>(LevelContext("main", 7, "m7"), 1.0, std::nullopt));
    service->TrackEvent(std::make_shared<LevelCompleteEvent>(LevelContext("main", 9, "m9"), 1.0, std::nullopt));
    service->TrackEvent(std::make_shared<LevelCompleteEvent>(LevelContext("main", 9, "m9"), 1.0, std::nullopt));
    Pump();
    Pump();
    EXPECT_EQ(tokens(), (std::vector<std::string>{"reached9", "every"})) << "a replayed level reports nothing";
}

TEST(FirebaseEventBuilderTest, CutsLongTextsSendsBooleansAsTextAndHoldsEventsInOrderUntilReady) {
    // The limit counts characters and not bytes: 150 letters are cut to 100 and exactly 100 are
    // kept. In the third check, 99 letters and one two-byte character fill the limit with 101
    // bytes, so only the last character goes.
    EXPECT_EQ(FirebaseEventBuilder::Truncate(std::string(150, 'a')), std::string(100, 'a'));
    EXPECT_EQ(FirebaseEventBuilder::Truncate(std::string(100, 'b')), std::string(100, 'b'));
    EXPECT_EQ(FirebaseEventBuilder::Truncate(std::string(99, 'c') + "\xC3\xA9\xC3\xA9"),
              std::string(99, 'c') + "\xC3\xA9");
    FirebaseEventBuilder builder("e");
    // The flag adds one parameter, OnLevel without a number adds only game_type, and AdInfo
    // without info adds nothing, which makes two.
    builder.AddParameter("flag", true).OnLevel(std::nullopt).AdInfo(std::nullopt, "x");
    ASSERT_EQ(builder.Parameters().size(), 2u) << "no level number, no ad info";
    EXPECT_EQ(std::get<std::string>(builder.Parameters()[0].value), "true");

    struct Extender : IAnalyticsEvent::IExtender {
        FirebaseEventBuilder& Extend(FirebaseEventBuilder& b) override { return b.AddParameter("first", 1); }
    } extender;
    // Handle runs the extender before returning the builder, so the extender's parameters come
    // ahead of those the caller adds.
    auto extended = FirebaseEventBuilder::Handle("x", &extender);
    extended.AddParameter("second", 2);
    EXPECT_EQ(extended.Parameters()[0].name, "first");
}

}  // namespace
}  // namespace Services::Analytics
