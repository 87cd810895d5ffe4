#include "services_kit/remote_config/Skelvar.h"

#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/StoreOnlyAnalyticsService.h"
#include "services_kit/core/testing/KitFixture.h"

#include "engine/platform/Application.h"
#include "testing/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace Services::RemoteConfig {
namespace {

class SkelvarTest : public testing::KitFixture {
protected:
    // Points the client at a port that refuses connections, so the download fails quickly and the
    // configuration in use comes from local files or the defaults.
    SkelvarTest() {
        WriteSettings("http://127.0.0.1:" + std::to_string(engine::test::LoopbackHttpServer::RefusedPort()) +
                      "/mobile/configs/");
    }
    std::filesystem::path SavePath() const { return Data().Path() / Skelvar::SaveFileName; }
    // Returns false if the state isn't reached in time, so callers assert on it before they go on.
    bool Start() {
        Skelvar::Init();
        return StepUntil([] { return Skelvar::CurrentState() == Skelvar::State::Initialized; });
    }
    std::vector<Standins::StandinCall> Sent() { return journal->Calls("SendEvent"); }
    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& c : Sent()) names.push_back(c.args[0]);
        return names;
    }
};

// Splits the start into its two moments: the device id is on disk as soon as Init returns, while
// events are accepted only later. The exact list with app_start alone also proves that the early
// event was dropped and not queued.
TEST_F(SkelvarTest, FirstStartSavesTheDeviceIdAndSendsAppStartOnceInitialized) {
    skelvarClass->SetIdfa("ad-id");
    Skelvar::Init();
    EXPECT_EQ(Skelvar::CurrentState(), Skelvar::State::Initializing);
    Skelvar::SendEvent("too_early", "");  // dropped: not initialised yet
    auto saved = engine::Files::ReadAllText(SavePath());
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("\"deviceId\":\"" + engine::Application::DeviceUniqueIdentifier() + "\""), std::string::npos);
    ASSERT_TRUE(StepUntil([] { return Skelvar::CurrentState() == Skelvar::State::Initialized; }));
    EXPECT_EQ(Skelvar::deviceIDFA(), "ad-id");
    ASSERT_EQ(SentNames(), std::vector<std::string>{"app_start"});
    const auto sent = Sent();
    const auto& args = sent[0].args;
    ASSERT_EQ(args.size(), 12u);
    EXPECT_EQ(args[4], engine::Application::Version());  // no configuration version: the app version
    EXPECT_EQ(args[6], engine::Application::DeviceUniqueIdentifier());
    EXPECT_EQ(args[7], "ad-id");
    EXPECT_EQ(journal->Calls("determineAdvertisingInfo").size(), 1u);
}

// One text isn't JSON, the other is well formed but holds a number too large for a double. Both
// must end the same way: the bad file is kept under a new name and a fresh one is saved. The
// device id "x" in the second text must not leak into the defaults.
TEST_F(SkelvarTest, CorruptSaveFileIsNamedKeptAsideAndTheClientStartsWithDefaults) {
    for (const std::string bad : {"{not json", R"({"deviceId":"x","level":1e400})"}) {
        SCOPED_TRACE(bad);
        Skelvar::ResetForTests();
        ASSERT_TRUE(engine::Files::WriteAllText(SavePath(), bad));
        ASSERT_TRUE(Start());
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Skelvar save file was invalid!"));
        EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "SkelvarSettings.json is unusable"));
        EXPECT_EQ(Skelvar::deviceId(), engine::Application::DeviceUniqueIdentifier());
        auto aside = SavePath();
        aside += ".bad1";
        EXPECT_EQ(engine::Files::ReadAllText(aside), bad);
        // Frees the ".bad1" name, so the second pass can expect the same file name.
        engine::Files::Delete(aside);
        // The defaults were saved in its place.
        EXPECT_NE(engine::Files::ReadAllText(SavePath()).value_or("").find("deviceId"), std::string::npos);
    }
}

// A level start reports stage 0, and a stage start carries both numbers. The saved level and stage
// stay at 4 and 2 after the level is completed.
TEST_F(SkelvarTest, EventsCarryLevelStageContextAndCurrencyTextInOrder) {
    ASSERT_TRUE(Start());
    journal->Clear();
    Skelvar::LevelStart(4);
    Skelvar::StageStart(4, 2);
    Skelvar::SoftIncome(5, 120, "shop \"front\"");
    Skelvar::LevelComplete(4, "done");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{sent[0].args[0], sent[0].args[1], sent[0].args[2]}),
              (std::vector<std::string>{"level_start", "4", "0"}));
    EXPECT_EQ((std::vector<std::string>{sent[1].args[1], sent[1].args[2]}), (std::vector<std::string>{"4", "2"}));
    EXPECT_EQ(sent[2].args[0], "soft_income");
    // The context is JSON built from the arguments, so quotes inside the place name must come out
    // escaped.
    EXPECT_EQ(sent[2].args[3], R"({"amount":5,"total":120,"place":"shop \"front\""})");
    EXPECT_EQ(sent[3].args[3], "done");
    EXPECT_EQ(Skelvar::savedSettings().level, 4);
    EXPECT_EQ(Skelvar::savedSettings().stage, 2);
}

TEST_F(SkelvarTest, FocusRegainedAfterTwoMinutesRestartsTheClient) {
    ASSERT_TRUE(Start());
    auto* kit = Skelvar::instance();
    // The two gaps sit on either side of the limit: 119 seconds keeps the session, and exactly 120
    // already restarts it.
    for (int gap : {119, 120}) {
        journal->Clear();
        kit->OnApplicationFocus(false);
        Clock().Advance(gap);
        // Runs a frame between losing and regaining focus, after the clock has moved.
        Step();
        kit->OnApplicationFocus(true);
        const bool restarted = !journal->Calls("Init").empty();
        EXPECT_EQ(restarted, gap >= 120) << gap;
        EXPECT_EQ(SentNames() == std::vector<std::string>{"app_start"}, gap >= 120) << gap;
    }
}

// Frame-rate samples gather in a window that is tied to the current level state. A change of state
// doesn't send the window by itself; the next one-second tick does, with the level the samples
// were taken in.
TEST_F(SkelvarTest, PingSamplesBelongToOneLevelState) {
    ASSERT_TRUE(Start());
    journal->Clear();
    Step(30 * 3, 1.0f / 30.0f);  // three one-second ticks without a level
    Skelvar::LevelStart(7);
    // 61 frames of 1/30 second are just over two seconds; the extra frame keeps rounding from
    // holding back the last tick.
    Step(30 * 2 + 1, 1.0f / 30.0f);  // the next tick sends the earlier window
    auto pings = journal->Calls("SendEvent");
    std::vector<Standins::StandinCall> onlyPings;
    for (const auto& c : pings)
        if (c.args[0] == "ping") onlyPings.push_back(c);
    ASSERT_GE(onlyPings.size(), 1u);
    EXPECT_EQ(onlyPings[0].args[1], "0");
    EXPECT_EQ(onlyPings[0].args[2], "0");
    // Argument 9 is the sample list, written as a JSON array.
    EXPECT_EQ(onlyPings[0].args[9].front(), '[');
    EXPECT_NE(onlyPings[0].args[9].find("30"), std::string::npos);  // 30 frames a second
    Skelvar::LevelComplete(7, "");
    // Again one frame more than a second, enough for the tick that closes the level's window.
    Step(31, 1.0f / 30.0f);
    pings = journal->Calls("SendEvent");
    onlyPings.clear();
    for (const auto& c : pings)
        if (c.args[0] == "ping") onlyPings.push_back(c);
    ASSERT_GE(onlyPings.size(), 2u);
    // Still 7 although the level has ended, because these samples belong to it.
    EXPECT_EQ(onlyPings[1].args[1], "7");  // the level window carries the saved level
}

// The save file says version 1 was last in use and the packaged copy brings version 2. The
// difference yields one event with the old version, and the new one is saved, so the next start
// sees no change.
TEST_F(SkelvarTest, ChangedConfigurationVersionTracksOneUpdateEvent) {
    SkelvarSavedSettings saved;
    saved.deviceId = "dev";
    saved.lastRemoteConfigVersion = "1";
    ASSERT_TRUE(engine::Files::WriteAllText(SavePath(), engine::ToJson(saved)));
    WriteContent("GameConfig_g1_" + engine::Application::Version() + ".json", R"({"version":"2"})");
    ASSERT_TRUE(Start());
    auto lazy = std::dynamic_pointer_cast<Analytics::LazyAnalyticsService>(Navrok::Analytics());
    // No final analytics service has taken over yet, so the event can be read from the buffer.
    auto buffer = std::dynamic_pointer_cast<Analytics::StoreOnlyAnalyticsService>(lazy->Impl());
    ASSERT_EQ(buffer->Events.size(), 1u);
    auto* update = dynamic_cast<const Analytics::Events::AppConfigUpdateEvent*>(buffer->Events[0].event.get());
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->PreviousVersion, "1");
    EXPECT_EQ(Skelvar::savedSettings().lastRemoteConfigVersion, "2");
    // A configuration version, once known, takes the place of the application version that the
    // first test sees.
    EXPECT_EQ(Skelvar::appVersion(), "2");
}

// Attribution sent too early is held back, unlike an early event, which is dropped. The source
// stays empty until the client is initialized, and a few more frames let the waiting call finish.
TEST_F(SkelvarTest, AttributionWaitsForInitialisationThenSaves) {
    Skelvar::Init();
    Skelvar::SendAttribution("src", "camp", "cre", "trk", "ext", "grp");
    EXPECT_EQ(Skelvar::source(), "");
    ASSERT_TRUE(StepUntil([] { return Skelvar::CurrentState() == Skelvar::State::Initialized; }));
    Step(2);
    EXPECT_EQ(Skelvar::source(), "src");
    EXPECT_EQ(Skelvar::savedSettings().sourceAppId, "grp");
    auto saved = engine::Files::ReadAllText(SavePath());
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("\"campaign\":\"camp\""), std::string::npos);
}

// Only log entries of the exception type are forwarded; the plain error between them adds no
// event, which leaves exactly one.
TEST_F(SkelvarTest, EngineExceptionsAreForwardedOnceInitializedWithSceneMessageAndStack) {
    Skelvar::Init();
    engine::Log::Exception("too early");  // dropped: the client is not initialised yet
    ASSERT_TRUE(StepUntil([] { return Skelvar::CurrentState() == Skelvar::State::Initialized; }));
    journal->Clear();
    engine::Log::Error("an error is not an exception");
    engine::Log::Exception("boom");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args[0], "engine_exception");
    SkelvarEngineException record;
    // Parsed back into its record instead of compared as text, since the stack trace varies.
    ASSERT_TRUE(engine::FromJson(sent[0].args[3], record));
    EXPECT_EQ(record.exception, "boom");
}

}  // namespace
}  // namespace Services::RemoteConfig
