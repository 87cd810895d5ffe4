#include "services_kit/core/Navrok.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/StoreOnlyAnalyticsService.h"
#include "services_kit/base/AppRegistrySettingsResolver.h"
#include "services_kit/base/AppStoreService.h"
#include "services_kit/base/BuildInfoService.h"
#include "services_kit/base/UAService.h"
#include "services_kit/base/IDataService.h"
#include "services_kit/base/LifecycleManager.h"
#include "services_kit/core/testing/KitFixture.h"
#include "services_kit/logger/NavrokExceptionTracker.h"
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "testing/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

// Joins message and exception text with "|", so one string comparison checks both what was
// reported and why. Warnings and plain lines are dropped, which lets a test compare the whole
// list.
struct ErrorOutput : Logging::ILoggerOutput {
    std::vector<std::string> errors;
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string& m, std::exception_ptr ex) override {
        errors.push_back(m + "|" + Logging::ExceptionMessage(ex));
    }
    void SetCustomKey(const std::string&, const std::string&) override {}
};

// Counts the calls instead of keeping a flag, so a repeated disposal would show as well.
struct CountingDisposable : IDisposable {
    int disposed = 0;
    void Dispose() override { ++disposed; }
};

class NavrokTest : public testing::KitFixture {
protected:
    // The settings have to be in place before `CreateKit`, because the creation hook reads them
    // before any frame runs.
    NavrokTest() {
        WriteSettings("http://127.0.0.1:" + std::to_string(engine::test::LoopbackHttpServer::RefusedPort()) +
                      "/mobile/configs/");
    }
    Navrok* CreateKit(const std::string& name = "Navrok") {
        return engine::GameObject::Create(name)->AddComponent<Navrok>();
    }
    // `dt` is the clock time each frame advances, while the limit is 10 real seconds. A larger
    // `dt` gets through the kit's timeouts in fewer frames: 30 s take 900 frames at the default
    // but 30 frames at 1.0, and each frame also sleeps 2 ms of real time.
    bool StartUp(float dt = 1.0f / 30.0f) {
        return StepUntil([] { return Navrok::Initialized(); }, 10.0, dt);
    }
    // Looks through the lazy facade at the implementation behind it. The names are readable only
    // while that is the storing one; with another implementation the second cast gives null and
    // the list is empty.
    std::vector<std::string> BufferedEvents() {
        auto lazy = std::dynamic_pointer_cast<Analytics::LazyAnalyticsService>(Navrok::Analytics());
        auto buffer = std::dynamic_pointer_cast<Analytics::StoreOnlyAnalyticsService>(lazy->Impl());
        std::vector<std::string> names;
        if (buffer)
            for (const auto& e : buffer->Events) names.push_back(e.event->ToString());
        return names;
    }
};

TEST_F(NavrokTest, StartUpEndsInitializedWithTheKitLinesAndEvents) {
    EXPECT_EQ(Navrok::Ads(), nullptr);
    auto* kit = CreateKit();
    // No frame has run yet: the ads facade appears during `AddComponent` itself, although it is
    // not ready.
    ASSERT_NE(Navrok::Ads(), nullptr);
    EXPECT_FALSE(Navrok::Ads()->IsReady());
    try {
        Navrok::Data();
        ADD_FAILURE() << "Data must throw before start-up ends";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Navrok is not initialized");
    }
    EXPECT_THROW(Navrok::AppStore(), NavrokNotInitializedError);

    ASSERT_TRUE(StartUp());
    EXPECT_EQ(&Navrok::Instance(), kit);
    EXPECT_NE(Navrok::Data(), nullptr);
    EXPECT_NE(Navrok::UA(), nullptr);
    // The service is present but reports itself unavailable, so callers can ask it without a null
    // check.
    EXPECT_FALSE(Navrok::BuildInfoService()->IsAvailable());
    // The fixture fixes the process time at 1234 ms, which the line prints as 1.23s.
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "[Navrok] Initializing @ 1.23s"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "[NavrokSettings] App Registry Settings [v7] loaded"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "[Navrok] BuildInfoService is not available"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "[SkelvarRemoteConfig] Error: "));
    EXPECT_FALSE(log_.Contains("Initialized @")) << "published first: on a normal device the gate is closed by then";

    // Exactly one call is expected, with the token and game id that `WriteSettings` uses by
    // default.
    EXPECT_EQ(journal->Calls("Init"), (std::vector<Standins::StandinCall>{{"Init", {"tok.en.value", "g1"}}}));
    auto events = journal->Calls("SendEvent");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].args[0], "app_start");
    // The fixture installs no analytics factory, so the events are still in the buffer after
    // start-up and can be compared in the order they were sent.
    EXPECT_EQ(BufferedEvents(), (std::vector<std::string>{"Services.Analytics.Events.FirstGameStartEvent",
                                                          "Services.Analytics.Events.GameStartEvent",
                                                          "Services.Analytics.Events.SubsystemLoadEvent"}));
    // Default exception tracking is off: the tracker is gone.
    Step();
    EXPECT_EQ(kit->GetGameObject()->GetComponent<NavrokExceptionTracker>(), nullptr);
}

TEST_F(NavrokTest, EngineLogGateClosesAtInitialisationExceptOnADebugDevice) {
    CreateKit();
    ASSERT_TRUE(StartUp());
    Navrok::Logger()->Log("Test", "after start-up");
    EXPECT_FALSE(log_.Contains("[Test] after start-up"));
    // The flag is switched on after start-up and the next line gets through, so the gate follows
    // the current flag and not a value taken at initialisation.
    RemoteConfig::Skelvar::ApplyDocument({}, true, false, std::nullopt, false);
    EXPECT_TRUE(Navrok::IsDebugDevice());
    Navrok::Logger()->Log("Test", "on a debug device");
    EXPECT_TRUE(log_.Contains("[Test] on a debug device"));
}

TEST_F(NavrokTest, TheInitializedLineShowsOnADebugDevice) {
    // The cached file is found by game id and application version, so "g1" must match the id in
    // the settings. It goes into the data folder before the kit is created; as the endpoint
    // refuses connections, the debug flag can come only from this file.
    const std::string cache = RemoteConfig::SkelvarRemoteConfig::ConfigName("g1", engine::Application::Version());
    ASSERT_TRUE(engine::Files::WriteAllText(Data().Path() / cache, R"({"version":"7","debug":true,"game_config":{}})"));
    CreateKit();
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(Navrok::IsDebugDevice());
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "[Navrok] Initialized @ 1.23s"));
}

TEST_F(NavrokTest, SecondComponentIsDestroyedWithoutReplacingTheFacadeOrDisposingSharedState) {
    CreateKit();
    // Kept to compare identity later: a duplicate that rebuilt the facade would leave a different
    // pointer in `Ads()`.
    auto facade = Navrok::Ads();
    auto disposable = std::make_shared<CountingDisposable>();
    Navrok::LifecycleManager()->AddDisposable(disposable);
    Step();
    auto* second = CreateKit("Navrok (again)");
    auto* secondObject = second->GetGameObject();
    // The object is destroyed during the next step, after which the raw pointers dangle. The `Ref`
    // can still be tested and turns false.
    engine::Ref<engine::GameObject> secondRef(secondObject);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Navrok::Ads(), facade);
    EXPECT_EQ(disposable->disposed, 0);
    // The first component's start-up must still run to its end after the duplicate is gone.
    ASSERT_TRUE(StartUp());
}

TEST_F(NavrokTest, MissingConfigurationVersionIsReportedOnceOneSecondAfterStartUp) {
    auto errors = std::make_shared<ErrorOutput>();
    Navrok::Logger()->AddOutput(errors);
    CreateKit();
    ASSERT_TRUE(StartUp());
    // Start-up itself logs errors, such as the refused configuration request, so they are cleared
    // to leave only what the delayed check reports.
    errors->errors.clear();
    // 0.9 s is still inside `PostInitDelay` of 1.0 s. The next three frames bring the total to 1.2
    // s, past the delay with room for rounding, and 30 more frames add 3 s in which a second
    // report would show.
    Step(1, 0.9f);
    EXPECT_TRUE(errors->errors.empty());
    Step(3, 0.1f);
    Step(30, 0.1f);
    EXPECT_EQ(errors->errors,
              std::vector<std::string>{"[Navrok] Remote config is not set|SkelvarRemoteConfig version is empty"});
}

TEST_F(NavrokTest, HangingAdvertisingIdLookupTimesOutAndStartUpGoesOn) {
    // With -1 the lookup never completes, so only the timeout can move start-up on. At 0.5 s a
    // frame the 10 s pass in about 20 frames.
    skelvarClass->SetIdfaReadsBeforeDone(-1);
    CreateKit();
    ASSERT_TRUE(StartUp(0.5f));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning,
                              "[Skelvar] Advertising id not available after 10 s, going on without it"));
    EXPECT_EQ(RemoteConfig::Skelvar::deviceIDFA(), "");
}

TEST_F(NavrokTest, SettingsThatDoNotReadAreCalledUnreadableWithTheReasonAtOnce) {
    struct NoLog : ILoggerService {
        void Log(const std::string&, const std::string&) override {}
        void LogWarning(const std::string&, const std::string&) override {}
        void LogError(const std::string&, const std::string&, std::exception_ptr) override {}
        void SetCustomKey(const std::string&, const std::string&) override {}
        void AddOutput(std::shared_ptr<Logging::ILoggerOutput>) override {}
    } quiet;
    // The first text holds a number beyond the range of a double; the second is valid JSON but an
    // array instead of an object.
    for (const char* text : {R"({"version": 1e400})", "[1]"}) {
        WriteContent("NavrokSettings.json", text);
        try {
            AppRegistrySettingsResolver::Load(quiet);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            // `rfind` with position 0 can match only at the start, so this is a prefix test; the
            // reason inside the parentheses is left open.
            EXPECT_EQ(std::string(e.what()).rfind("Failed to load App Registry Settings : unreadable (", 0), 0u)
                    << e.what();
        }
    }
    WriteContent("NavrokSettings.json", R"({"version": 7, "config": )");
    CreateKit();
    // Before any frame: nobody waits out the start-up timeouts to learn why.
    EXPECT_TRUE(log_.Contains("Failed to load App Registry Settings : unreadable ("));
    // A file that exists but cannot be read must not be reported as a missing one.
    EXPECT_FALSE(log_.Contains("not found"));
    ASSERT_TRUE(StartUp(1.0f));
}

TEST_F(NavrokTest, MissingSettingsAreLoggedAndEveryLaterStepStillRuns) {
    // The constructor has already written this file. The cache is cleared after the deletion so
    // that no earlier loaded copy can answer in its place.
    ASSERT_TRUE(engine::Files::Delete(engine::Resources::Root() / "NavrokSettings.json"));
    engine::Resources::ClearCache();
    CreateKit();
    // One-second frames get through the 30 s wait for the publisher client in about 30 steps.
    ASSERT_TRUE(StartUp(1.0f));
    EXPECT_TRUE(log_.Contains("Failed to load App Registry Settings : not found"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "[Navrok] Skelvar is not initialized after 30 s"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "[Navrok] Failure while creating the data service"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "[Navrok] The data service runs on the default settings"));
    EXPECT_NE(Navrok::UA(), nullptr);
    EXPECT_NE(Navrok::AppStore(), nullptr);
    // Long after start-up the data service still answers, with the defaults.
    Step(40, 1.0f);
    auto data = Navrok::Data();
    ASSERT_NE(data, nullptr);
    // These are the values of the fallback service: an empty version, ad revenue sending on and a
    // session gap of 120.
    EXPECT_EQ(data->CurrentConfigVersion(), "");
    EXPECT_TRUE(data->AppFlags().sendAdRevenue);
    EXPECT_EQ(data->SessionTracking().minimalGapBetweenSessions, 120);
    EXPECT_EQ(data->GetCustomConfig<RemoteGameConfig>(), nullptr);  // no game_config text in place
}

class NavrokServiceFailureTest : public NavrokTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The fault is static state. It is cleared here, before the base destructor tears the engine
    // down, so it cannot reach the next test.
    ~NavrokServiceFailureTest() override { Navrok::SetStepFaultForTests(""); }
};

TEST_P(NavrokServiceFailureTest, EveryServiceAnswersItsDefaultsWhenItsStepFailed) {
    // Set before the component exists, since some steps already run while it is being created.
    Navrok::SetStepFaultForTests(GetParam());
    CreateKit();
    ASSERT_TRUE(StartUp());
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, std::string("[Navrok] Failure while ") + GetParam()));
    auto data = Navrok::Data();
    auto ua = Navrok::UA();
    auto store = Navrok::AppStore();
    auto build = Navrok::BuildInfoService();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(ua, nullptr);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(data->CmpConfig().enabled, true);
    EXPECT_TRUE(data->CpaEvents().empty());
    EXPECT_EQ(ua->GetCampaignType(), CampaignType::Unknown);
    // Only a fault in this step is certain to leave the build info service on its defaults; the
    // other cases check just that it is not null.
    if (std::string(GetParam()) == "starting up") {
        EXPECT_FALSE(build->IsAvailable());
        EXPECT_EQ(build->BuildInfo(), nullptr);
    }
    // Nothing is asserted about the dialog: the call has to return without throwing, even when the
    // store service is the replacement.
    store->ShowRateUsDialog(*Navrok::Instance().GetGameObject()->GetComponent<Navrok>());
    Step(60);  // past the post-start-up check
}

// Each text must equal a step's description exactly. A misspelt one would inject no fault, and the
// expected "Failure while" line would be absent.
INSTANTIATE_TEST_SUITE_P(EachStep, NavrokServiceFailureTest,
                         ::testing::Values("starting up", "setting up exception tracking", "creating the data service",
                                           "creating the UA service", "creating the app store service",
                                           "adding the session tracker"));

TEST_F(NavrokTest, ServiceLoadersRunInOrderAtTheEndAndRepeatsAreRefused) {
    struct Loader : IServiceLoader {
        std::vector<std::string>* order;
        std::string name;
        engine::Routine Load(Navrok&) override {
            // Records the kit's state at the moment the loader runs, so the final comparison
            // proves both the order and that `Initialized()` was still false.
            order->push_back(name + (Navrok::Initialized() ? " after" : " before"));
            co_return;
        }
    };
    std::vector<std::string> order;
    auto a = std::make_shared<Loader>();
    a->order = &order;
    a->name = "a";
    auto b = std::make_shared<Loader>();
    b->order = &order;
    b->name = "b";
    Navrok::RegisterServiceLoader(a);
    Navrok::RegisterServiceLoader(b);
    try {
        // The refused repeat must also leave the list alone: "a" appears once in the final order.
        Navrok::RegisterServiceLoader(a);
        ADD_FAILURE() << "a repeat must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Service loader is already registered");
    }
    CreateKit();
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(order, (std::vector<std::string>{"a before", "b before"}));
}

TEST_F(NavrokTest, EnabledExceptionTrackingKeepsTheTracker) {
    // This configuration goes into the content root, not the data folder, so it acts as the one
    // packaged with the game. Its name again carries the game id and version.
    WriteContent("GameConfig_g1_" + engine::Application::Version() + ".json",
                 R"({"version":"4","game_config":{"exceptionTracking":{"enabled":true,"timeout":10}}})");
    auto* kit = CreateKit();
    ASSERT_TRUE(StartUp());
    Step();
    // The preceding extra frame matches the one in the default case, where the tracker is gone by
    // then; without it a pending removal could go unnoticed.
    EXPECT_NE(kit->GetGameObject()->GetComponent<NavrokExceptionTracker>(), nullptr);
}

}  // namespace
}  // namespace Services
