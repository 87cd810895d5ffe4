/*
 * Drives the tracker with real engine log calls and stepped time, and records which messages reach
 * its handler. The cases follow its life: storing before start-up, sending at Init, limiting by
 * time-out, and removal. The last test leaves the tracker out and checks the Firebase report
 * itself, from the builder to the journalled function call and the error line of a failed one.
 */
#include "services_kit/logger/NavrokExceptionTracker.h"

#include "services_kit/core/testing/KitFixture.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

// Keeps just the condition text. `messages` has no default and must be set before the first
// report.
struct RecordingHandler : Logging::IExceptionHandler {
    std::vector<std::string>* messages;
    void HandleError(const std::string& condition, const std::string&, std::chrono::system_clock::time_point) override {
        messages->push_back(condition);
    }
};

class NavrokExceptionTrackerTest : public testing::KitFixture {
public:
    // Written in the constructor so that the settings are in place before a test body creates the
    // kit component.
    NavrokExceptionTrackerTest() { WriteSettings("https://x/mobile/configs/"); }
    NavrokExceptionTracker* AddTracker(int timeout, std::vector<int> levels = {0, 1, 4}) {
        auto* tracker = engine::GameObject::Create("kit")->AddComponent<NavrokExceptionTracker>();
        auto handler = std::make_unique<RecordingHandler>();
        handler->messages = &reported;
        // Must come before Init, which throws without a handler.
        tracker->SetExceptionHandler(std::move(handler));
        tracker->SetKitInitialized([] { return Navrok::Initialized(); });
        tracker->Init(timeout, levels);
        return tracker;
    }
    /// Pretends the kit finished start-up: an initialised kit component on its own object.
    void InitializeKit() {
        skelvarClass->SetIdfaReadsBeforeDone(0);
        engine::GameObject::Create("Navrok")->AddComponent<Navrok>();
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(StepUntil([] { return Navrok::Initialized(); }, 10.0, 0.2f));
    }
    std::vector<std::string> reported;
};

TEST_F(NavrokExceptionTrackerTest, ForwardsAtMostOneReportPerTimeOut) {
    InitializeKit();
    AddTracker(10);
    while (engine::Time::UnscaledTime() <= 10.5f) Step(1, 1.0f / 3);  // the stamp starts at 0
    // Time is now past 10.5 and the stamp is 0, so the difference exceeds 10 and this one is sent.
    engine::Log::Error("first");
    Step(1, 3.0f / 9);
    for (int i = 0; i < 9; ++i) Step(1, 1.0f / 3);  // 3 s later
    // About 3.3 s after the first report, which is inside the time-out, so it is dropped and not
    // stored.
    engine::Log::Error("second");
    for (int i = 0; i < 24; ++i) Step(1, 1.0f / 3);  // 11 s after the first
    engine::Log::Error("third");
    EXPECT_EQ(reported.size(), 2u);
    // EXPECT lets the test go on, so this ASSERT is needed to keep front() off an empty vector.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), "first");
}

TEST_F(NavrokExceptionTrackerTest, ZeroTimeOutStillGivesOneReportPerFrameAndWarningsNeverCount) {
    InitializeKit();
    Step();
    AddTracker(0);
    // Its type is not a target, so it is turned away before the time check and doesn't use up this
    // frame's report.
    engine::Log::Warning("just a warning");
    engine::Log::Error("a");
    engine::Log::Exception("b");
    // "b" comes in the same frame as "a": the difference is 0, which is not greater than the
    // time-out of 0.
    EXPECT_EQ(reported, std::vector<std::string>{"a"});
    Step();
    engine::Log::Exception("c");
    EXPECT_EQ(reported, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NavrokExceptionTrackerTest, MessagesBeforeStartUpEndAreStoredAndSentByTypeAtInit) {
    auto* tracker = engine::GameObject::Create("kit")->AddComponent<NavrokExceptionTracker>();
    tracker->SetKitInitialized([] { return Navrok::Initialized(); });
    engine::Log::Exception("ex1");
    engine::Log::Error("err1");
    engine::Log::Warning("warn");
    engine::Log::Exception("ex2");
    // Init has not run, so the default target types decide what is stored: both exceptions and the
    // error, but not the warning.
    ASSERT_EQ(tracker->Storage().Entries.size(), 3u);
    auto handler = std::make_unique<RecordingHandler>();
    handler->messages = &reported;
    tracker->SetExceptionHandler(std::move(handler));
    // Level 4 sends "ex1" and "ex2", then level 0 sends "err1", although it arrived between them.
    // Init does this without asking whether the kit is initialised.
    tracker->Init(10, {4, 0});
    EXPECT_EQ(reported, (std::vector<std::string>{"ex1", "ex2", "err1"}));
    EXPECT_TRUE(tracker->Storage().Entries.empty());
}

TEST_F(NavrokExceptionTrackerTest, DisableRemovesTheTracker) {
    auto* tracker = engine::GameObject::Create("kit")->AddComponent<NavrokExceptionTracker>();
    engine::Ref<NavrokExceptionTracker> ref(tracker);
    engine::Log::Error("kept");
    tracker->Disable();
    // The removal is checked after a frame step, not straight after Disable.
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(NavrokExceptionTrackerTest, FirebaseReportCarriesTheFixedKeysInOrder) {
    const auto appId = [] { return Navrok::Settings().config.app.name; };
    Logging::FirebaseReportBuilder builder(appId);
    auto report = builder.BuildReport("boom", "at x",
                                      std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)));
    auto dictionary = report.RenderToDictionary();
    std::vector<std::string> keys;
    for (const auto& [k, v] : dictionary) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"app_id", "platform", "app_version", "navrok_version", "message",
                                              "stack_trace", "client_timestamp", "client_id"}));
    EXPECT_EQ(dictionary[0].second, "com.example.salon");
    EXPECT_EQ(dictionary[3].second, "1.5.7");
    EXPECT_EQ(dictionary[4].second, "boom");
    EXPECT_EQ(dictionary[6].second, "1700000000");
    // rfind from position 0 tests for a prefix. It also shows that the JSON keeps the table's
    // order, as sorted keys would put "app_version" before "platform".
    EXPECT_EQ(report.Render().rfind(R"({"app_id":"com.example.salon","platform":)", 0), 0u);

    Logging::FirebaseExceptionHandler handler(appId, Navrok::Logger());
    handler.HandleError("boom", "at x", std::chrono::system_clock::now());
    auto calls = journal->Calls("Functions.Call");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], "exceptionReceiver");
    // The function name takes args[0], so the table is shifted by one: "message" has index 4 there
    // and 5 here.
    EXPECT_EQ(calls[0].args[5], "message=boom");

    firebase->SetCallFailure("functions offline");
    handler.HandleError("again", "", std::chrono::system_clock::now());
    // The exception's text follows the message after a blank, as the console output writes it.
    // HandleError itself must not throw here.
    EXPECT_TRUE(log_.Contains(engine::LogType::Error,
                              "[LoggerService] Error processing exception report functions offline"));
}

}  // namespace
}  // namespace Services
