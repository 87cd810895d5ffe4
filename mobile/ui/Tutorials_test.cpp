// The phone's tutorials played with touches in the booted main scene: the first session shows the steps in order
// and they advance on the player's actions; saved steps stay done after a restart, come back when no scenario was
// ever completed, and a corrupt tutorials file loses nothing else. Last, the shipped HUD leads a new player through
// the whole first customer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/analytics/AppAnalytics.h"
#include "core/analytics/IAnalytics.h"
#include "core/analytics/TutorialEvents.h"
#include "core/io/Loaders.h"
#include "core/session/GameManager.h"
#include "core/shell/LocalizeText.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mobile/input/PhoneTestRig.h"
#include "core/session/GameTool.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/ui/CameraEditModeControls.h"
#include "mobile/ui/EditModeZoomInput.h"
#include "mobile/ui/ExitEditModeButton.h"
#include "mobile/ui/GameplayUI.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/SessionProgressView.h"
#include "mobile/ui/TargetPicturePanel.h"
#include "mobile/ui/MobileUiComponents.h"
#include "mobile/ui/TutorialComponents.h"
#include "mobile/ui/TutorialController.h"
#include "services_kit/remote_config/Skelvar.h"
#include "services_kit/remote_config/SkelvarLocalization.h"

namespace Game::Mobile {
namespace {

using engine::Vector2;
using test::PhoneRig;
using Loaders = ::IO::Loaders;

/// Keeps the tutorial events as "start:<id>" and "finish:<id>".
class TutorialEvents final : public Lumbrix::Analytics::IAnalytics {
public:
    std::vector<std::string> lines;
    void TrackEvent(const std::string&, const Lumbrix::Analytics::ParamList&) override {}
    void TrackTypedEvent(std::type_index, std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                         Lumbrix::Analytics::EventExtender) override {
        if (const auto* start = dynamic_cast<const Lumbrix::Analytics::StartTutorialEvent*>(e.get()))
            lines.push_back("start:" + start->TutorialId);
        else if (const auto* finish = dynamic_cast<const Lumbrix::Analytics::FinishTutorialEvent*>(e.get()))
            lines.push_back("finish:" + finish->TutorialId);
    }
    int MaxParameterLength() const override { return 1000; }
    void TrackLevelStart(int, const std::string&, const Lumbrix::Analytics::ParamList&) override {}
    void TrackLevelComplete(int, const std::string&, float, const Lumbrix::Analytics::ParamList&) override {}
    void TrackLevelFail(int, const std::string&, const Lumbrix::Analytics::ParamList&) override {}
};

class TutorialsTest : public ::testing::Test, public test::PhoneSession {
protected:
    TutorialsTest() {
        AddRegistration(RegisterMobileUiComponents);
        AddRegistration(RegisterTutorialComponents);
        Lumbrix::Analytics::AppAnalytics::SetBackendsForTests({events});
    }
    ~TutorialsTest() override {
        Stop();
        Lumbrix::Analytics::AppAnalytics::SetBackendsForTests({});
    }

    static TutorialController& Tutorials() {
        TutorialController* c = TutorialController::Current();
        if (!c) throw std::runtime_error("the scene has no tutorials");
        return *c;
    }
    /// Whether a tutorial view shows its hint (the finish hint moves next to the finish button when it starts).
    static bool HintShown(const char* view) {
        for (const std::string& at : {"PhoneUI/HUD/Tutorials/" + std::string(view), "PhoneUI/HUD/" + std::string(view)})
            if (const engine::GameObject* hint = engine::GameObject::Find((at + "/Hint").c_str()))
                return hint->ActiveInHierarchy();
        return false;
    }
    template <class T>
    static T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    /// Drags one finger sideways over the empty middle of the screen in steps of 20 pixels until stop() holds (at most
    /// 60 steps), leaving the finger down.
    template <class Stop>
    bool DragUntil(Stop stop) {
        Vector2 at(700, 300);
        Down(0, at);
        Step();
        for (int i = 0; i < 60; ++i) {
            if (stop()) return true;
            at.x += (i / 20) % 2 == 0 ? 20.0f : -20.0f;
            Move(0, at);
            Step();
        }
        return stop();
    }
    /// Takes a tray tool by tapping it; false when it did not come into the hand.
    bool Take(PhoneRig& rig, const char* name) {
        engine::GameObject* tool = engine::GameObject::Find(name);
        if (!tool) return false;
        Tap(rig.VisiblePoint(*tool));
        return rig.holder->ActiveTool() == tool->GetComponent<MobileActiveTool>();
    }
    /// Holds a finger on the screen past the tool's turn-on, lifts it and puts the tool away.
    void TurnOnAndPutAway(PhoneRig& rig) {
        ASSERT_TRUE(StepUntil([&] { return rig.tools->IsCameraReady(); }, 60));
        Down(1, Vector2(640, 360));
        Step(32);
        EXPECT_TRUE(rig.tools->IsTurnedOn());
        Up(1);
        Step();
        rig.grabber->TryToRelease(false);
        Step(10);
    }
    /// Plays the first level's camera and pick-tool steps.
    void PassTheSceneTutorials(PhoneRig& rig) {
        TutorialController& t = Tutorials();
        ASSERT_TRUE(DragUntil([&] { return !t.RotateCamera().IsActive() || !HintShown("RotateCamera"); }));
        Up(0);
        Step(2);
        ASSERT_FALSE(t.RotateCamera().IsActive());
        if (t.PickTool().IsActive()) {
            ASSERT_TRUE(StepUntil([&] { return t.PickTool().IsReady(); }, 120));
            Tap(rig.VisiblePoint(*t.PickTool().TutorialTool()->GetGameObject()));
            ASSERT_FALSE(t.PickTool().IsActive());
            rig.grabber->TryToRelease(false);
            Step(10);
        }
    }

    std::shared_ptr<TutorialEvents> events = std::make_shared<TutorialEvents>();
};

TEST_F(TutorialsTest, TheFirstSessionShowsTheStepsInOrderAndTheyAdvanceOnThePlayersActions) {
    PhoneRig rig = StartPhoneLobby();
    ASSERT_TRUE(TapIntoTheSession(rig));
    TutorialController& t = Tutorials();

    // Level 1: the camera step runs and holds back taps on the tools.
    Step(30);
    EXPECT_TRUE(t.RotateCamera().IsActive());
    EXPECT_TRUE(HintShown("RotateCamera"));
    EXPECT_FALSE(Take(rig, "Scissors")) << "no tool while the camera step runs";
    EXPECT_EQ(events->lines, std::vector<std::string>{"start:SceneModeRotateCamera"});

    // The hint goes at 40 degrees while the finger is still down; the step ends when it lifts.
    ASSERT_TRUE(DragUntil([&] { return !HintShown("RotateCamera"); })) << t.RotateCamera().AccumulatedAngle();
    EXPECT_GE(t.RotateCamera().AccumulatedAngle(), t.RotateCamera().minCameraAngleToComplete);
    EXPECT_TRUE(t.RotateCamera().IsActive()) << "the drag has not ended";
    Up(0);
    Step(2);
    EXPECT_FALSE(t.RotateCamera().IsActive());
    // The tool step starts as the camera step switches off, before the camera step's finish is sent.
    EXPECT_EQ(events->lines, (std::vector<std::string>{"start:SceneModeRotateCamera", "start:SceneModePickTool",
                                                       "finish:SceneModeRotateCamera"}));

    // Then the scenario's tutorial tool: its hint waits 1.5 s, only that tool can be taken, and only once the camera
    // has turned to it.
    ASSERT_TRUE(t.PickTool().IsActive());
    GameTool* tool = t.PickTool().TutorialTool();
    ASSERT_TRUE(tool);
    StepSeconds(1.3f);
    EXPECT_FALSE(HintShown("PickTool"));
    EXPECT_FALSE(t.PickTool().IsReady());
    EXPECT_FALSE(Take(rig, "Scissors"));
    ASSERT_TRUE(StepUntil([&] { return t.PickTool().IsReady(); }, 30));
    EXPECT_TRUE(HintShown("PickTool"));
    const Vector2 toolOnScreen = rig.VisiblePoint(*tool->GetGameObject());
    EXPECT_LT(std::abs(toolOnScreen.x - 640.0f), 80.0f) << "the camera turned to the tool";
    EXPECT_FALSE(Take(rig, "Scissors")) << "another tool is refused";
    EXPECT_TRUE(t.PickTool().IsActive());
    Tap(toolOnScreen);
    EXPECT_FALSE(t.PickTool().IsActive());
    EXPECT_FALSE(HintShown("PickTool"));
    EXPECT_EQ(events->lines.back(), "finish:SceneModePickTool");
    rig.grabber->TryToRelease(false);
    Step(10);

    // The first edit mode asks for a tool to be turned on; doing it completes the step and saves it at once.
    ASSERT_TRUE(Take(rig, "Scissors"));
    EXPECT_TRUE(t.ActivateTool().IsActive());
    EXPECT_TRUE(HintShown("ActivateTool"));
    ASSERT_NO_FATAL_FAILURE(TurnOnAndPutAway(rig));
    EXPECT_FALSE(t.ActivateTool().IsActive());
    EXPECT_FALSE(HintShown("ActivateTool"));
    EXPECT_TRUE(Loaders::tutorials->activateToolCompleted);
    // Switched off again, the turn-pad step follows at once (it ends when the view is turned).
    ASSERT_GE(events->lines.size(), 2u);
    EXPECT_EQ(events->lines[events->lines.size() - 2], "finish:EditModeActivateTool");
    EXPECT_EQ(events->lines.back(), "start:EditModeRotateCamera");
    Loaders::tutorials->activateToolCompleted = false;
    Loaders::LoadTutorials();
    EXPECT_TRUE(Loaders::tutorials->activateToolCompleted) << "saved to its file";

    // Done is done: the next edit mode shows no activate-tool step.
    ASSERT_TRUE(Take(rig, "Scissors"));
    EXPECT_FALSE(t.ActivateTool().IsActive());
    EXPECT_FALSE(HintShown("ActivateTool"));
}

TEST_F(TutorialsTest, TheEditModeStepsFollowEachOtherAndTheJobDoneHintTakesTheirPlace) {
    PhoneRig rig = StartPhoneLobby();
    ASSERT_TRUE(TapIntoTheSession(rig));
    Step(30);
    ASSERT_NO_FATAL_FAILURE(PassTheSceneTutorials(rig));

    // The shipped HUD's edit-mode camera, zoom and exit controls, which the steps listen to.
    GameplayUI& hud = *MobileUI::Instance()->GameplayUi();
    auto* controls = hud.cameraEditModeControls->GetComponent<CameraEditModeControls>();
    auto* zoom = hud.editModeZoomInput->GetComponent<EditModeZoomInput>();
    auto* exit = hud.exitEditModeButton->GetComponent<ExitEditModeButton>();
    ASSERT_TRUE(controls && zoom && exit);

    ASSERT_TRUE(Take(rig, "Scissors"));
    ASSERT_NO_FATAL_FAILURE(TurnOnAndPutAway(rig));
    ASSERT_TRUE(Loaders::tutorials->activateToolCompleted);

    // Turning the edit-mode camera before its hint was shown completes that step silently.
    events->lines.clear();
    controls->OnRotateCamera().Invoke();
    EXPECT_TRUE(Loaders::tutorials->useEditModeCameraCompleted);
    EXPECT_EQ(events->lines, std::vector<std::string>{"finish:EditModeRotateCamera"});

    // The next edit mode asks for the zoom; a finished look shows the job-done hint in its place.
    ASSERT_TRUE(Take(rig, "Scissors"));
    EXPECT_FALSE(HintShown("UseEditModeCamera"));
    EXPECT_TRUE(HintShown("EditModeZoom"));
    SessionProgressView& progress = *hud.TargetPicturePanelView()->ProgressView();
    progress.SetReadyForFinish(true, false);
    EXPECT_TRUE(HintShown("EditModeJobIsDone"));
    EXPECT_FALSE(HintShown("EditModeZoom"));
    exit->OnClicked().Invoke();
    EXPECT_TRUE(Loaders::tutorials->editModeJobIsDoneCompleted);
    EXPECT_FALSE(HintShown("EditModeJobIsDone"));
    EXPECT_TRUE(HintShown("EditModeZoom")) << "back once the job-done step is over";
    zoom->OnZoom().Invoke();
    EXPECT_TRUE(Loaders::tutorials->editModeZoomCompleted);
    EXPECT_FALSE(HintShown("EditModeZoom"));

    // Out of edit mode with the look done, the finish hint sits beside the finish button until it is pressed.
    rig.grabber->TryToRelease(false);
    Step(10);
    EXPECT_TRUE(HintShown("GameModeJobIsDone"));
    const engine::Transform* hint = engine::GameObject::Find("PhoneUI/HUD/GameModeJobIsDone")->GetTransform();
    const engine::Transform* finish = engine::GameObject::Find("PhoneUI/HUD/FinishButton")->GetTransform();
    EXPECT_EQ(hint->GetSiblingIndex(), finish->GetSiblingIndex() + 1);
    ASSERT_TRUE(TapButton("PhoneUI/HUD/FinishButton"));
    EXPECT_TRUE(Loaders::tutorials->gameModeJobIsDoneCompleted);
    EXPECT_FALSE(HintShown("GameModeJobIsDone"));
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{"finish:EditModeRotateCamera", "start:EditModeZoom", "start:EditModeJobIsDone",
                                        "start:EditModeZoom", "finish:EditModeJobIsDone", "finish:EditModeZoom",
                                        "start:GameModeJobIsDone", "finish:GameModeJobIsDone"}));
}

/// Plays the first session up to the saved activate-tool step and restarts the game.
class TutorialsRestartTest : public TutorialsTest {
protected:
    void CompleteActivateTool(bool withCompletedScenario) {
        PhoneRig rig = StartPhoneLobby();
        ASSERT_TRUE(TapIntoTheSession(rig));
        Step(30);
        ASSERT_NO_FATAL_FAILURE(PassTheSceneTutorials(rig));
        ASSERT_TRUE(Take(rig, "Scissors"));
        ASSERT_NO_FATAL_FAILURE(TurnOnAndPutAway(rig));
        ASSERT_TRUE(Loaders::tutorials->activateToolCompleted);
        if (withCompletedScenario) {
            Loaders::progress->chapter1.completedScenarios.push_back("main_1");
            Loaders::SaveProgression();
        }
    }
    void CompleteActivateToolAndRestart(bool withCompletedScenario) {
        ASSERT_NO_FATAL_FAILURE(CompleteActivateTool(withCompletedScenario));
        ASSERT_NO_FATAL_FAILURE(Restart());
    }
    void Restart() {
        Stop();
        restarted = StartPhoneLobby();
        ASSERT_TRUE(TapIntoTheSession(restarted));
        Step(30);
    }
    PhoneRig restarted;
};

TEST_F(TutorialsRestartTest, ACorruptTutorialsFileFallsBackToStepsNotDoneAndLosesNoOtherSavedData) {
    ASSERT_NO_FATAL_FAILURE(CompleteActivateTool(true));
    int corrupted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::DataFolder::Path()))
        if (entry.path().filename().string().rfind("tutorial", 0) == 0) {
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "{\"activateToolCompleted\": tru";
            ++corrupted;
        }
    ASSERT_GT(corrupted, 0) << "the tutorials record has a file of its own";
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_FALSE(Loaders::tutorials->activateToolCompleted);
    EXPECT_EQ(Loaders::progress->CountCompletedScenarios(), 1) << "the progress record is untouched";
    ASSERT_NO_FATAL_FAILURE(PassTheSceneTutorials(restarted));
    ASSERT_TRUE(Take(restarted, "Scissors"));
    EXPECT_TRUE(HintShown("ActivateTool"));
}

TEST_F(TutorialsRestartTest, ASavedStepIsNotShownAgainAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(CompleteActivateToolAndRestart(true));
    EXPECT_TRUE(Loaders::tutorials->activateToolCompleted);
    EXPECT_TRUE(Tutorials().RotateCamera().IsActive()) << "the camera step is not saved: level 1 shows it again";
    ASSERT_NO_FATAL_FAILURE(PassTheSceneTutorials(restarted));
    ASSERT_TRUE(Take(restarted, "Scissors"));
    EXPECT_FALSE(Tutorials().ActivateTool().IsActive());
    EXPECT_FALSE(HintShown("ActivateTool"));
}

TEST_F(TutorialsRestartTest, WithNoCompletedScenarioTheSavedStepsRunAgainFromTheNextLaunch) {
    // The launch that finds no completed scenario forgets the saved steps on disk but keeps the flags it has read.
    ASSERT_NO_FATAL_FAILURE(CompleteActivateToolAndRestart(false));
    EXPECT_TRUE(Loaders::tutorials->activateToolCompleted);
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_FALSE(Loaders::tutorials->activateToolCompleted);
    ASSERT_NO_FATAL_FAILURE(PassTheSceneTutorials(restarted));
    ASSERT_TRUE(Take(restarted, "Scissors"));
    EXPECT_TRUE(Tutorials().ActivateTool().IsActive());
    EXPECT_TRUE(HintShown("ActivateTool"));
}

// The shipped session HUD played with touches only: the main scene's generated screens, found by their object names
// and tapped at their screen positions. A new player is led through the first customer by the tutorials and hints:
// look around, take the glowing tool, switch it on, work, turn and zoom the view, put the tool down, finish and see
// the stars under a title that matches them.
using State = GameManager::State;

constexpr const char* TitleKeys[] = {"ui.result.title0", "ui.result.title1", "ui.result.title2", "ui.result.title"};

class ShippedHudTest : public ::testing::Test, public test::PhoneSession {
protected:
    ShippedHudTest() {
        AddRegistration(RegisterMobileUiComponents);
        AddRegistration(RegisterTutorialComponents);
        // The packaged texts, without a remote configuration client.
        std::vector<Services::RemoteConfig::LocalizationData> rows;
        if (auto text = engine::Resources::LoadText("GameConfig_salon_0.1.0")) {
            const auto document = engine::Json::parse(*text, nullptr, false);
            if (document.is_object() && document.contains("localization"))
                engine::FromJson(document["localization"].dump(), rows);
        }
        Services::RemoteConfig::SkelvarLocalization::Setup(rows);
        LocalizeText::SetClientReadyCheckForTests([] { return true; });
    }
    ~ShippedHudTest() override {
        Stop();
        engine::Canvas::SetScreenSizeOverride(Vector2(0, 0));
        LocalizeText::SetClientReadyCheckForTests(nullptr);
        Services::RemoteConfig::SkelvarLocalization::Reset();
    }

    static engine::GameObject* Find(const std::string& name) {
        return engine::GameObject::Find(("PhoneUI/HUD/" + name).c_str());
    }
    static bool Shown(const std::string& name) {
        const engine::GameObject* go = Find(name);
        return go && go->ActiveInHierarchy();
    }
    /// The centre of a HUD control on the screen.
    static Vector2 CentreOf(const std::string& name) {
        engine::GameObject* go = Find(name);
        if (!go) return Vector2(-1, -1);
        const auto corners = engine::EnsureRectTransform(*go)->GetWorldCorners();
        return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    }
    /// Taps a shown HUD control; false when it is not on screen.
    bool TapHud(const std::string& name) { return Shown(name) && TapButton(("PhoneUI/HUD/" + name).c_str()); }
    /// One finger put down at from, moved by delta in steps frames, lifted.
    void Drag(int finger, Vector2 from, Vector2 delta, int steps) {
        Down(finger, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Move(finger, from + delta * (static_cast<float>(i) / steps));
            Step();
        }
        Up(finger);
        Step();
    }
    /// Holds a finger on the hair past the switch-on, sweeps it, lifts it.
    void Work(PhoneRig& rig) {
        Vector2 at(640, 360);
        Down(1, at);
        Step(32);  // the 0.2 s hold and the 0.6 s countdown
        EXPECT_TRUE(rig.tools->IsTurnedOn());
        for (int i = 0; i < 40; ++i) {
            at += Vector2(i < 20 ? 10.0f : -10.0f, 3.0f);
            Move(1, at);
            Step();
        }
        Up(1);
        Step(3);
        EXPECT_FALSE(rig.tools->IsTurnedOn());
    }
    /// Taps the tool the pick-tool tutorial glows, or the given one, and waits for the close-up.
    bool TakeTool(PhoneRig& rig, engine::GameObject& tool) {
        Tap(rig.VisiblePoint(tool));
        if (rig.controller->CurrentState() != ControlState::EditMode) return false;
        return StepUntil([&] { return rig.tools->IsCameraReady() && !rig.camera->IsChangingPose(); }, 90);
    }
    static std::string TitleText() {
        const engine::GameObject* go = engine::GameObject::Find("PhoneUI/Result/Stars/Title");
        const engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    static bool HintShown(const char* name) { return Shown(std::string("Tutorials/") + name + "/Hint"); }
};

TEST_F(ShippedHudTest, TheFirstCustomerIsLedFromLookingAroundToTheStars) {
    PhoneRig rig = StartPhoneLobby();
    GameManager& manager = *GameManager::Instance();
    ASSERT_TRUE(TapIntoTheSession(rig));
    TutorialController* tutorials = TutorialController::Current();
    ASSERT_TRUE(tutorials);

    // Look around first: the hint says so, and so does the reason beside the finish button, which opens nothing.
    ASSERT_TRUE(tutorials->IsRotateCameraActive());
    EXPECT_TRUE(HintShown("RotateCamera"));
    EXPECT_TRUE(HintShown("FinishBlocked"));
    EXPECT_TRUE(Shown("Tutorials/FinishBlocked/Hint/LookAround"));
    ASSERT_TRUE(TapHud("FinishButton"));
    EXPECT_FALSE(Shown("FinishPopup")) << "finish is blocked while the camera tutorial runs";
    for (int i = 0; i < 4 && tutorials->IsRotateCameraActive(); ++i) Drag(0, Vector2(300, 420), Vector2(420, 0), 30);
    ASSERT_FALSE(tutorials->IsRotateCameraActive()) << "dragging across the screen completes the look-around";

    // Then the glowing tool: the reason changes, and the camera turns to the tool.
    ASSERT_TRUE(tutorials->IsPickToolActive());
    Step();
    EXPECT_TRUE(Shown("Tutorials/FinishBlocked/Hint/PickTool"));
    EXPECT_FALSE(Shown("Tutorials/FinishBlocked/Hint/LookAround"));
    ASSERT_TRUE(StepUntil([&] { return tutorials->PickToolTarget() != nullptr; }, 120));
    StepSeconds(1.6f);  // the pointing hint follows after its delay
    EXPECT_TRUE(HintShown("PickTool"));
    engine::GameObject* tool = tutorials->PickToolTarget();
    ASSERT_TRUE(TakeTool(rig, *tool));
    EXPECT_FALSE(tutorials->IsPickToolActive());
    Step();
    EXPECT_FALSE(HintShown("FinishBlocked"));

    // Edit mode: the controls of a held tool replace finish, settings and the side buttons.
    for (const char* control : {"ExitEditModeButton", "CameraEditModeControls", "ZoomSlider", "UndoScreen/Holder/UndoButton"})
        EXPECT_TRUE(Shown(control)) << control;
    for (const char* control : {"FinishButton", "SettingsButton", "PunchButton", "GrabberButton"})
        EXPECT_FALSE(Shown(control)) << control;
    EXPECT_TRUE(HintShown("ActivateTool"));
    EXPECT_FLOAT_EQ(rig.cam->FieldOfView(), 40.0f);

    // Switch it on and work; once it is off again the view's hints follow: the turn pad, then the zoom.
    Work(rig);
    EXPECT_FALSE(HintShown("ActivateTool"));
    Step();
    EXPECT_TRUE(HintShown("UseEditModeCamera"));
    Drag(0, CentreOf("CameraEditModeControls/Pad"), Vector2(0, 60), 10);
    Step();
    EXPECT_FALSE(HintShown("UseEditModeCamera"));
    EXPECT_TRUE(HintShown("EditModeZoom"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapHud("ZoomSlider/StepDown"));  // zoom out to the widest view
    StepSeconds(1.0f);
    EXPECT_FALSE(HintShown("EditModeZoom"));
    EXPECT_FLOAT_EQ(rig.camera->CurrentZoomMultiplier(), 2.0f);
    EXPECT_NEAR(rig.cam->FieldOfView(), 80.0f, 0.01f);

    // Worked and off with no hint left: the guide points at putting the tool down.
    EXPECT_TRUE(HintShown("PutDownGuide"));
    ASSERT_TRUE(TapHud("ExitEditModeButton"));
    Step(10);
    EXPECT_EQ(rig.controller->CurrentState(), ControlState::SceneMode);
    EXPECT_FALSE(Shown("ExitEditModeButton"));
    EXPECT_TRUE(Shown("FinishButton"));
    EXPECT_FLOAT_EQ(rig.camera->CurrentZoomMultiplier(), 1.0f);
    EXPECT_TRUE(HintShown("FinishGuide")) << "the guide then points at finishing";

    // The next grab brings the last edit-mode zoom back.
    ASSERT_TRUE(TakeTool(rig, *tool));
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rig.camera->CurrentZoomMultiplier(), 2.0f);
    EXPECT_NEAR(rig.cam->FieldOfView(), 80.0f, 0.01f);
    ASSERT_TRUE(TapHud("ExitEditModeButton"));
    Step(10);

    // The finish question is modal: it covers the hints, and a tap on what lies under it reaches only its shade,
    // which leaves it open; its close button closes it.
    ASSERT_TRUE(TapHud("FinishButton"));
    ASSERT_TRUE(Shown("FinishPopup"));
    EXPECT_LT(Find("Tutorials")->GetTransform()->GetSiblingIndex(), Find("FinishPopup")->GetTransform()->GetSiblingIndex());
    Tap(CentreOf("SettingsButton"));
    const engine::Transform* settings = engine::GameObject::Find("PhoneUI/Settings")->GetTransform()->Find("Root");
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->GetGameObject()->ActiveInHierarchy()) << "the settings button under the shade took no tap";
    EXPECT_TRUE(Shown("FinishPopup")) << "a tap on the shade leaves the question open";
    ASSERT_TRUE(TapHud("FinishPopup/Panel/CloseButton"));
    EXPECT_FALSE(Shown("FinishPopup")) << "the close button closes the question";

    int stars = -1;
    auto scored = manager.OnSessionScoreReady().SubscribeScoped([&](int s) { stars = s; });
    ASSERT_TRUE(TapHud("FinishButton"));
    ASSERT_TRUE(TapHud("FinishPopup/Panel/ConfirmButton"));
    ASSERT_TRUE(StepUntil([&] { return manager.CurrentState() == State::Results; }, 300));
    ASSERT_GE(stars, 0);
    ASSERT_LE(stars, 3);
    StepSeconds(2.0f);
    using Services::RemoteConfig::Skelvar;
    EXPECT_EQ(TitleText(), Skelvar::GetLocalizedText(TitleKeys[stars])) << stars << " stars";
    EXPECT_FALSE(TitleText().empty());
    if (stars < 3) {
        EXPECT_NE(TitleText(), Skelvar::GetLocalizedText("ui.result.title"));
    }
}

TEST_F(ShippedHudTest, TheEnlargedBriefCoversTheHintsAndItsCloseButtonTakesTheTap) {
    PhoneRig rig = StartPhoneLobby();
    ASSERT_TRUE(TapIntoTheSession(rig));
    ASSERT_TRUE(HintShown("RotateCamera"));
    ASSERT_TRUE(TapHud("TargetPictures"));
    ASSERT_TRUE(Shown("TargetPicturePopup"));
    EXPECT_LT(Find("Tutorials")->GetTransform()->GetSiblingIndex(),
              Find("TargetPicturePopup")->GetTransform()->GetSiblingIndex());
    ASSERT_TRUE(TapHud("TargetPicturePopup/Panel/CloseButton"));
    EXPECT_FALSE(Shown("TargetPicturePopup"));
}

}  // namespace
}  // namespace Game::Mobile
