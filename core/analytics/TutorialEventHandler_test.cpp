/*
 * Checks how the tutorial handlers are registered and what they send. A recorder takes the place
 * of the kit's service and keeps the handlers the bridge gives it, so the first test can read
 * their order, names and interfaces. The second test calls the handlers directly, then reads the
 * Firebase calls from the fixture's journal and the debug line from a capturing log sink.
 */
#include "core/analytics/TutorialEventHandler.h"

#include <gtest/gtest.h>

#include "core/analytics/NavrokAnalyticsImpl.h"
#include "core/analytics/TutorialEvents.h"
#include "engine/io/Log.h"
#include "services_kit/analytics/AnalyticsContext.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/core/testing/KitFixture.h"

namespace Lumbrix::Analytics {
namespace {

using Services::Analytics::IAnalyticsEventHandler;

/// The kit's facade, keeping the handlers registered with it.
class HandlerRecorder final : public Services::Analytics::IAnalyticsService {
public:
    // Kept in order of registration, which the first test relies on when it reads them by index.
    std::vector<std::shared_ptr<IAnalyticsEventHandler>> handlers;
    std::string AdjustAdId() const override { return ""; }
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) override {
        handlers.push_back(std::move(handler));
    }
    using IAnalyticsService::TrackEvent;
    void TrackEvent(std::type_index, std::shared_ptr<const Services::Analytics::IAnalyticsEvent>,
                    std::shared_ptr<Services::Analytics::IAnalyticsEvent::IExtender>) override {}
};

class TutorialEventHandlerTest : public Services::testing::KitFixture {
protected:
    // The ready flag is set through a static call and outlives the fixture, so the destructor has
    // to reset it.
    TutorialEventHandlerTest() { Services::Analytics::FirebaseEventBuilder::SetFirebaseReady(true); }
    ~TutorialEventHandlerTest() override { Services::Analytics::FirebaseEventBuilder::ResetForTests(); }
};

TEST_F(TutorialEventHandlerTest, TheBridgeRegistersStartThenFinishOnlyWhenForwarding) {
    auto kit = std::make_shared<HandlerRecorder>();
    NavrokAnalyticsImpl bridge(true, kit);
    // An ASSERT, because the lines below index entries 0 and 1 and must not run on a shorter list.
    ASSERT_EQ(kit->handlers.size(), 2u);
    EXPECT_EQ(kit->handlers[0]->Name(), "StartTutorialEventHandler");
    EXPECT_EQ(kit->handlers[0]->EventType(), std::type_index(typeid(StartTutorialEvent)));
    EXPECT_EQ(kit->handlers[1]->Name(), "FinishTutorialEventHandler");
    EXPECT_EQ(kit->handlers[1]->EventType(), std::type_index(typeid(FinishTutorialEvent)));
    // A handler's interfaces show which reports it offers: the first two casts must succeed and
    // the last two must give null.
    for (const auto& handler : kit->handlers) {
        EXPECT_NE(dynamic_cast<Services::Analytics::IFirebaseEventHandler*>(handler.get()), nullptr);
        EXPECT_NE(dynamic_cast<Services::Analytics::IDebugEventHandler*>(handler.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Services::Analytics::ISkelvarEventHandler*>(handler.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Services::Analytics::IAdjustEventHandler*>(handler.get()), nullptr);
    }

    // The same setup with the flag off: the bridge is given a service but registers nothing with
    // it.
    auto quiet = std::make_shared<HandlerRecorder>();
    NavrokAnalyticsImpl off(false, quiet);
    EXPECT_TRUE(quiet->handlers.empty());
}

TEST_F(TutorialEventHandlerTest, FirebaseEventPutsTheTutorialIdAfterTheContextsAndDebugLineNamesTheEvent) {
    Services::Analytics::Models::AnalyticsContext context;
    const StartTutorialEvent start(Services::Analytics::LevelContext("main", 3, "scenario_3"), "EditModeZoom");
    // Temporary handlers are enough, since each one carries only its event type and names. The
    // null extender shows that an event can be sent without one.
    StartTutorialEventHandler().TrackFirebaseEvent(start, context, nullptr);
    FinishTutorialEventHandler().TrackFirebaseEvent(
            FinishTutorialEvent(Services::Analytics::LevelContext("main", 3, "scenario_3"), "EditModeZoom"), context,
            nullptr);

    const auto sent = journal->Calls("LogEvent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].args[0], "start_tutorial");
    EXPECT_EQ(sent[1].args[0], "finish_tutorial");
    std::vector<std::string> names;
    // Argument 0 is the event name, so the loop starts at 1 and keeps the text before the first
    // '=': "tutorial_id=EditModeZoom" becomes "tutorial_id".
    for (size_t i = 1; i < sent[0].args.size(); ++i)
        names.push_back(sent[0].args[i].substr(0, sent[0].args[i].find('=')));
    EXPECT_EQ(names, (std::vector<std::string>{"initial_config_version", "current_config_version", "adjust_id",
                                               "session_id", "session_event_id", "engine_time", "level_type",
                                               "level_number", "level_name", "tutorial_id"}));
    EXPECT_EQ(sent[0].args.back(), "tutorial_id=EditModeZoom");

    // Created after the Firebase calls, so the single entry expected below comes from the debug
    // report.
    engine::CapturingLogSink logs;
    FinishTutorialEventHandler().TrackDebugEvent(
            FinishTutorialEvent(Services::Analytics::LevelContext("main", 3, "scenario_3"), "GameModeJobIsDone"),
            context);
    ASSERT_EQ(logs.Entries().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(logs.Entries()[0].message.rfind("FinishTutorialEvent Level:LevelContext: ", 0), 0u);
    EXPECT_NE(logs.Entries()[0].message.find(", TutorialId: GameModeJobIsDone"), std::string::npos);
}

}  // namespace
}  // namespace Lumbrix::Analytics
