/*
 * Drives the tutorial, button and player-id analytics and checks what reaches the backend. The
 * fixture replaces the backends of AppAnalytics with one Recorder and points PlayerPrefs at a file
 * in a temporary directory, so the tests read their results from the recorder's two lists. Typed
 * events are kept there as objects, and named events as flattened text lines.
 */
#include "core/analytics/TutorialAnalyticsApi.h"

#include <gtest/gtest.h>

#include "core/analytics/AnalyticsPlayerId.h"
#include "core/analytics/AppAnalytics.h"
#include "core/analytics/ClickButtonAnalytics.h"
#include "engine/io/PlayerPrefs.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace Lumbrix::Analytics {
namespace {

/// Keeps typed events and named-event names.
class Recorder final : public IAnalytics {
public:
    std::vector<std::shared_ptr<const Services::Analytics::IAnalyticsEvent>> typed;
    std::vector<std::string> named;
    // Parameters without a string value are left out, so the line is the event name followed by "
    // Name=Value" for the string ones, in the order given.
    void TrackEvent(const std::string& name, const ParamList& p) override {
        std::string line = name;
        for (const Param* q : p)
            if (q->HasStringValue) line += " " + q->Name + "=" + q->StringValue;
        named.push_back(line);
    }
    void TrackTypedEvent(std::type_index, std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                         EventExtender) override {
        typed.push_back(std::move(e));
    }
    int MaxParameterLength() const override { return 1 << 30; }
    void TrackLevelStart(int, const std::string&, const ParamList&) override {}
    void TrackLevelComplete(int, const std::string&, float, const ParamList&) override {}
    void TrackLevelFail(int, const std::string&, const ParamList&) override {}
};

class AnalyticsCompanionsTest : public engine::test::EngineFixture {
protected:
    AnalyticsCompanionsTest() {
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PlayerPrefsStore>(_data / "prefs.json"));
        AppAnalytics::ResetForTests();
        AppAnalytics::SetBackendsForTests({recorder});
    }
    // What these static calls set would outlive the fixture and reach the next test, so the
    // destructor undoes it.
    ~AnalyticsCompanionsTest() override {
        AppAnalytics::SetBackendsForTests({});
        AppAnalytics::ResetForTests();
        engine::PlayerPrefs::Reset();
    }
    // The destructor body runs before this member is destroyed, so the directory still exists when
    // PlayerPrefs is reset.
    engine::test::TempDir _data;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AnalyticsCompanionsTest, TutorialEventsCarryTheMemberNameAndTakeNoEventId) {
    TutorialAnalyticsApi::TrackStart(TutorialId::EditModeZoom);
    TutorialAnalyticsApi::TrackFinish(TutorialId::GameModeJobIsDone);
    ASSERT_EQ(recorder->typed.size(), 2u);
    // A reference cast throws on a wrong event type, so the fields below are read only from a real
    // start event.
    const auto& start = dynamic_cast<const StartTutorialEvent&>(*recorder->typed[0]);
    EXPECT_EQ(start.TutorialId, "EditModeZoom");
    EXPECT_EQ(start.LevelContext.LevelType, "main");
    EXPECT_NE(dynamic_cast<const FinishTutorialEvent*>(recorder->typed[1].get()), nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("event_id")) << "typed events consume no id";
}

TEST_F(AnalyticsCompanionsTest, ButtonClickSendsItsId) {
    auto* button = engine::GameObject::Create("settings")->AddComponent<ClickButtonAnalytics>();
    button->SetButtonId("open_settings");
    button->OnClick();
    ASSERT_EQ(recorder->named.size(), 1u);
    // The whole line is compared, so an added, missing or reordered string parameter fails here.
    EXPECT_EQ(recorder->named[0], "button_click button_id=open_settings config_version=not_ready");
}

TEST_F(AnalyticsCompanionsTest, PlayerIdIsStableUntilCleared) {
    // Held as a copy, so the value from before Clear() is still there to compare with.
    const std::string id = AnalyticsPlayerId::Value();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(AnalyticsPlayerId::Value(), id);
    AnalyticsPlayerId::Clear();
    EXPECT_NE(AnalyticsPlayerId::Value(), id);
}

}  // namespace
}  // namespace Lumbrix::Analytics
