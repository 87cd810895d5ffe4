/*
 * Runs the analytics controller inside a booted main scene and checks which events leave it, and
 * in what order. The back end defined here turns named and level events into text lines, so one
 * vector comparison covers content and sequence. The first test plays one customer from setup to
 * finish and then leaves the scene. The second drives the controller's callbacks directly, for a
 * special-event chapter and for quitting. Both boot first and install the recording back end
 * afterwards, so events sent while booting are not in the lines.
 */
#include "core/analytics/GameSceneAnalyticsController.h"

#include <gtest/gtest.h>

#include "core/analytics/AppAnalytics.h"
#include "core/analytics/IAnalytics.h"
#include "core/content/Chapter.h"
#include "core/content/Scenario.h"
#include "core/session/SessionFixture.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace Lumbrix::Analytics {
namespace {

/// Keeps named and level events as "name" / "level_start 3 world" lines, in order.
class EventLines final : public IAnalytics {
public:
    std::vector<std::string> lines;
    void TrackEvent(const std::string& name, const ParamList&) override { lines.push_back(name); }
    void TrackTypedEvent(std::type_index, std::shared_ptr<const Services::Analytics::IAnalyticsEvent>,
                         EventExtender) override {}
    // 1 << 30 is 1073741824 characters, far longer than the parameter texts of these tests.
    int MaxParameterLength() const override { return 1 << 30; }
    void TrackLevelStart(int level, const std::string& world, const ParamList&) override {
        lines.push_back("level_start " + std::to_string(level) + " " + world);
    }
    void TrackLevelComplete(int level, const std::string& world, float duration, const ParamList&) override {
        // The cast drops the fraction, so a duration of 0.9 is written as 0.
        lines.push_back("level_complete " + std::to_string(level) + " " + world + " " +
                        std::to_string(static_cast<int>(duration)));
    }
    void TrackLevelFail(int, const std::string&, const ParamList&) override {}
};

class GameSceneAnalyticsTest : public Game::test::SessionFixture {
protected:
    ~GameSceneAnalyticsTest() override {
        Stop();  // the scene's exit report goes to this test's back end, not to a hub the next test inherits
        AppAnalytics::SetBackendsForTests({});
        AppAnalytics::ResetForTests();
    }
};

TEST_F(GameSceneAnalyticsTest,
       ACustomerGivesLevelStartSessionStartThenSessionFinishLevelCompleteAndLeavingReportsExit) {
    Game::GameManager& manager = Boot();
    auto lines = std::make_shared<EventLines>();
    // The reset comes before the new back end is set, so the hub is built again with this list.
    AppAnalytics::ResetForTests();
    AppAnalytics::SetBackendsForTests({lines});
    ASSERT_TRUE(engine::Object::FindObjectOfType<GameSceneAnalyticsController>()) << "the main scene carries it";

    manager.SetupNewGameSession();
    const auto& scenario = *Game::GlobalManager::Instance()->CurrentScenario();
    const std::string world = Game::GlobalManager::Instance()->CurrentChapter()->AnalyticsId();
    const std::string start = "level_start " + std::to_string(scenario.ScenarioIndex()) + " " + world;
    // Setting up the session is enough for both lines; the level event must come before the
    // session event.
    ASSERT_EQ(lines->lines, (std::vector<std::string>{start, "start_game_session"}));

    manager.StartGameSession(0.1f);
    Step(5);
    manager.EndGameSession();
    ASSERT_EQ(lines->lines.size(), 4u);
    EXPECT_EQ(lines->lines[2], "finish_game_session");
    // rfind with position 0 matches only at the start of the line, which leaves the measured
    // duration at its end open.
    EXPECT_EQ(lines->lines[3].rfind("level_complete " + std::to_string(scenario.ScenarioIndex()) + " " + world, 0), 0u);

    // Leaving the main scene reports the exit; quitting would not.
    lines->lines.clear();
    Game::GlobalManager::Instance()->LoadScene("Scene_Menu", false, false);
    Step(3);
    EXPECT_EQ(lines->lines, std::vector<std::string>{"game_scene_exit"});
}

TEST_F(GameSceneAnalyticsTest, QuittingSendsNoExitAndSpecialEventCustomersSendNoLevelEvents) {
    Boot();
    auto lines = std::make_shared<EventLines>();
    AppAnalytics::ResetForTests();
    AppAnalytics::SetBackendsForTests({lines});
    auto* controller = engine::Object::FindObjectOfType<GameSceneAnalyticsController>();
    ASSERT_TRUE(controller);
    auto chapter = Game::GlobalManager::Instance()->CurrentChapter();
    ASSERT_TRUE(chapter);
    // The flag is set on the live chapter object, so the controller's static checks see it at
    // once.
    chapter->isSpecialEvent = true;
    EXPECT_FALSE(GameSceneAnalyticsController::AllowLevelEvents());
    EXPECT_EQ(GameSceneAnalyticsController::GetLevelId(), -1);
    controller->OnGameStateChanged(Game::GameManager::State::NewCustomer);
    EXPECT_EQ(lines->lines, std::vector<std::string>{"start_game_session"}) << "session events still go out";

    lines->lines.clear();
    // Marks the controller as quitting before its object is destroyed; without this call the
    // destruction would count as leaving the scene.
    controller->OnApplicationQuit();
    engine::Object::Destroy(controller->GetGameObject());
    Step();
    EXPECT_TRUE(lines->lines.empty());
    // The chapter object belongs to the manager's content, so its flag is put back.
    chapter->isSpecialEvent = false;
}

}  // namespace
}  // namespace Lumbrix::Analytics
