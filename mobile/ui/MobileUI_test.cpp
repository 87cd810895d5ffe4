#include "mobile/ui/MobileUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "mobile/tools/UndoScreen.h"
#include "core/io/Loaders.h"
#include "core/session/EnvironmentSwitcher.h"
#include "core/session/SessionFixture.h"
#include "core/shell/GlobalManager.h"
#include "customer_work/feedback/CommonAudioPlayer.h"
#include "customer_work/props/PropComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputTestDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "core/session/IRotatablePlatform.h"
#include "core/session/RotatableChair.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animator.h"
#include "engine/ui/OnScreenJoystickWidget.h"
#include "mobile/input/IPhoneTutorials.h"
#include "mobile/input/MobileController.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/tools/MobileGrabber.h"
#include "mobile/ui/CountableTextPanel.h"
#include "mobile/ui/PhoneParts.h"
#include "mobile/ui/RotateChairPanel.h"
#include "mobile/ui/GameplayUI.h"
#include "mobile/ui/InfoScreen.h"
#include "mobile/ui/LobbyScreen.h"
#include "mobile/input/PhonePlayComponents.h"
#include "mobile/ui/MobileUiComponents.h"
#include "mobile/ui/PhoneEditComponents.h"
#include "mobile/ui/NewCustomerScreen.h"
#include "mobile/ui/SettingsButton.h"
#include "mobile/ui/SettingsScreen.h"
#include "mobile/ui/TargetScreen.h"
#include "mobile/ui/TransitionScreen.h"
#include "services_kit/remote_config/SkelvarLocalization.h"

namespace Game::Mobile {
namespace {

using State = GameManager::State;

// The main scene with its phone screens, driven by mouse clicks at the screen positions of the authored buttons.
class PhoneScreensTest : public test::SessionFixture {
protected:
    void SetUp() override {
        engine::Canvas::SetScreenSizeOverride(engine::Vector2(1280, 720));
        // The scene's phone components, as the app registers them.
        StartEngine();
        RegisterPhoneEditComponents(GetEngine());
        Stop();
        RegisterPhonePlayComponents();
        RegisterMobileUiComponents();
        RegisterCustomerWorkPropComponents();  // the global manager's common audio player
        Services::RemoteConfig::LocalizationData level;
        level.code = "level.number";
        level.en = "Level {1}";
        Services::RemoteConfig::SkelvarLocalization::Setup({level});
        manager = &Boot();
        ui = MobileUI::Instance();
        ASSERT_TRUE(ui);
        Step();
    }
    void TearDown() override {
        engine::Canvas::SetScreenSizeOverride(engine::Vector2(0, 0));
        Services::RemoteConfig::SkelvarLocalization::Reset();
    }

    static engine::GameObject* Find(const char* path) { return engine::GameObject::Find(path); }
    static bool Shown(const char* path) {
        const engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }
    // A press and release at the middle of the object's rectangle (overlay canvas: world units are pixels).
    void Click(const char* path) {
        engine::GameObject* go = Find(path);
        ASSERT_TRUE(go) << path;
        const auto corners = engine::EnsureRectTransform(*go)->GetWorldCorners();
        const engine::Vector2 at((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        engine::InputTestDevice::MoveMouse(at);
        Step();
        engine::InputTestDevice::PressMouse(0);
        Step();
        engine::InputTestDevice::ReleaseMouse(0);
        Step();
        Step();  // what the click showed starts
    }
    static std::string TextOf(const char* path) {
        const engine::GameObject* go = Find(path);
        const engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }

    GameManager* manager = nullptr;
    MobileUI* ui = nullptr;
};

TEST_F(PhoneScreensTest, PlayingFromTheLobbyWalksTheScreensByGameState) {
    EXPECT_EQ(manager->CurrentState(), State::Lobby);
    EXPECT_TRUE(Shown("PhoneUI/Lobby"));
    EXPECT_TRUE(Shown("PhoneUI/Lobby/PlayButton"));  // the global manager is ready: the buttons are there
    EXPECT_FALSE(Shown("PhoneUI/HUD"));
    EXPECT_FALSE(Shown("PhoneUI/NewCustomer"));
    std::vector<State> states;
    auto subscription = manager->OnGameStateChanged().SubscribeScoped([&](State s) { states.push_back(s); });

    // Two taps within the transition: one transition, one new customer after 1.8 s.
    Click("PhoneUI/Lobby/PlayButton");
    EXPECT_TRUE(Shown("PhoneUI/Transition"));
    Click("PhoneUI/Lobby/PlayButton");
    StepSeconds(1.0f);
    EXPECT_EQ(manager->CurrentState(), State::Lobby);
    StepSeconds(1.0f);
    ASSERT_EQ(manager->CurrentState(), State::NewCustomer);
    EXPECT_EQ(std::count(states.begin(), states.end(), State::NewCustomer), 1);
    EXPECT_FALSE(Shown("PhoneUI/Lobby"));
    EXPECT_FALSE(Shown("PhoneUI/Lobby/PlayButton"));
    EXPECT_TRUE(Shown("PhoneUI/NewCustomer"));
    EXPECT_EQ(TextOf("PhoneUI/NewCustomer/Card/Level"), "Level 1");
    // The counters count from 0 to a value in [10, 99) within three seconds; the transition hid itself at 2.2 s.
    StepSeconds(3.1f);
    EXPECT_FALSE(Shown("PhoneUI/Transition"));
    for (const char* counter : {"PhoneUI/NewCustomer/Card/Likes/Value", "PhoneUI/NewCustomer/Card/Comments/Value"}) {
        const int value = std::stoi(TextOf(counter));
        EXPECT_GE(value, 10) << counter;
        EXPECT_LT(value, 99) << counter;
    }

    Click("PhoneUI/NewCustomer/Card/StartButton");
    EXPECT_EQ(manager->CurrentState(), State::Session);
    EXPECT_EQ(std::count(states.begin(), states.end(), State::Session), 1);
    EXPECT_FALSE(Shown("PhoneUI/NewCustomer"));
    EXPECT_TRUE(Shown("PhoneUI/HUD"));
    EXPECT_TRUE(Shown("PhoneUI/HUD/SettingsButton"));
    EXPECT_TRUE(Shown("PhoneUI/HUD/TargetScreen/TargetPoint"));
    // In EditMode the HUD drops its settings button and the target point; back in SceneMode they return.
    ui->SetControlState(ControlState::EditMode);
    EXPECT_FALSE(Shown("PhoneUI/HUD/SettingsButton"));
    EXPECT_FALSE(Shown("PhoneUI/HUD/TargetScreen/TargetPoint"));
    ui->SetControlState(ControlState::SceneMode);
    EXPECT_TRUE(Shown("PhoneUI/HUD/SettingsButton"));
    EXPECT_TRUE(Shown("PhoneUI/HUD/TargetScreen/TargetPoint"));
    EXPECT_TRUE(Shown("PhoneUI/HUD/ChairPanel"));

    // Finishing through the HUD's popup ends the session although no advertisement service answers (level 1, and the
    // kit has none); Results hide the HUD.
    ASSERT_TRUE(Shown("PhoneUI/HUD/FinishButton"));
    Click("PhoneUI/HUD/FinishButton");
    ASSERT_TRUE(Shown("PhoneUI/HUD/FinishPopup"));
    Click("PhoneUI/HUD/FinishPopup/Panel/ConfirmButton");
    StepSeconds(1.0f);
    EXPECT_EQ(manager->CurrentState(), State::Results);
    EXPECT_FALSE(Shown("PhoneUI/HUD"));
    EXPECT_FALSE(Shown("PhoneUI/HUD/TargetScreen/TargetPoint"));
    manager->SetCurrentState(State::Lobby);
    EXPECT_TRUE(Shown("PhoneUI/Lobby"));
}

TEST_F(PhoneScreensTest, SettingsShowTheSavedValuesStoreEachSwitchAndClose) {
    GlobalManager* global = GlobalManager::Instance();
    ASSERT_TRUE(global);
    EXPECT_FALSE(Shown("PhoneUI/Settings/Root"));
    auto* audio = dynamic_cast<CommonAudioPlayer*>(global->CommonAudioPlayer());
    ASSERT_TRUE(audio && audio->sfxPlayer && audio->clickSfx);
    ASSERT_EQ(audio->sfxPlayer->Clip(), nullptr);
    Click("PhoneUI/Lobby/SettingsButton");
    ASSERT_TRUE(Shown("PhoneUI/Settings/Root"));
    // The button's click sounded on the global manager's common player (no service of the HUD replaces it).
    EXPECT_EQ(audio->sfxPlayer->Clip(), audio->clickSfx);
    const char* toggles[] = {"PhoneUI/Settings/Root/Panel/Music", "PhoneUI/Settings/Root/Panel/Sounds",
                             "PhoneUI/Settings/Root/Panel/Haptics"};
    const bool saved[] = {global->MusicActive(), global->SoundsActive(), global->HapticActive()};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Find(toggles[i])->GetComponent<engine::Toggle>()->IsOn(), saved[i]);

    Click("PhoneUI/Settings/Root/Panel/Music/Box");
    EXPECT_EQ(global->MusicActive(), !saved[0]);
    EXPECT_EQ(IO::Loaders::settings->musicOn, !saved[0]);
    Click("PhoneUI/Settings/Root/Panel/Haptics/Box");
    EXPECT_EQ(global->HapticActive(), !saved[2]);
    EXPECT_EQ(global->SoundsActive(), saved[1]);

    Click("PhoneUI/Settings/Root/Panel/CloseButton");
    EXPECT_FALSE(Shown("PhoneUI/Settings/Root"));

    // An environment button switches the salon and closes the screen.
    Click("PhoneUI/Lobby/SettingsButton");
    ASSERT_TRUE(Shown("PhoneUI/Settings/Root"));
    ASSERT_TRUE(Shown("PhoneUI/Settings/Root/Panel/EnvPanel"));  // the global manager is ready
    Click("PhoneUI/Settings/Root/Panel/EnvPanel/LoftButton");
    EXPECT_FALSE(Shown("PhoneUI/Settings/Root"));
    auto* switcher = engine::Object::FindObjectOfType<EnvironmentSwitcher>();
    ASSERT_TRUE(switcher);
    EXPECT_TRUE(switcher->SwitchEnvInProgress());
}

// Stands in for the phone tutorials: which of them runs.
struct TutorialsStandIn final : IPhoneTutorials {
    bool rotateCamera = false;
    bool IsRotateCameraActive() const override { return rotateCamera; }
    bool IsPickToolActive() const override { return false; }
    engine::GameObject* PickToolTarget() const override { return nullptr; }
};

TEST_F(PhoneScreensTest, TheChairPanelTurnsTheChairByASidewaysDragOutsideEditModeAndNotDuringATutorial) {
    manager->SetupNewGameSession();
    Step();
    manager->StartGameSession(0.1f);
    StepSeconds(1.0f);
    ASSERT_TRUE(Shown("PhoneUI/HUD/ChairPanel"));
    RotatableChair* chair = engine::Object::FindObjectOfType<RotatableChair>();
    ASSERT_TRUE(chair && chair->RotatablePlatform());
    IRotatablePlatform& platform = *chair->RotatablePlatform();
    const engine::Animator* animator = Find("PhoneUI/HUD/ChairPanel")->GetComponent<engine::Animator>();
    auto* panel = Find("PhoneUI/HUD/ChairPanel")->GetComponent<RotateChairPanel>();
    auto* joystick = engine::GameObject::Create("Joystick")->AddComponent<engine::OnScreenJoystickWidget>();
    panel->floatingJoystick = joystick;
    panel->UpdateTutorialState();

    // A drag across the zone (its middle is 125 pixels above the bottom of the 720-pixel screen).
    auto drag = [&](float dx) {
        const engine::Vector2 from(640, 125);
        engine::InputTestDevice::MoveMouse(from);
        Step();
        engine::InputTestDevice::PressMouse(0);
        Step();
        for (int i = 1; i <= 10; ++i) {
            engine::InputTestDevice::MoveMouse(from + engine::Vector2(dx * i / 10.0f, 0));
            Step();
        }
        engine::InputTestDevice::ReleaseMouse(0);
        Step();
        StepSeconds(1.0f);  // the platform's smoothing settles
    };
    const float before = platform.CurrentAngle();
    drag(150.0f);
    const float turned = engine::Mathf::DeltaAngle(before, platform.CurrentAngle());
    EXPECT_GT(std::abs(turned), 5.0f);
    ASSERT_GE(animator->TriggerLog().size(), 2u);
    EXPECT_EQ(animator->TriggerLog().front(), "Active");
    EXPECT_EQ(animator->TriggerLog().back(), "Idle");
    EXPECT_TRUE(joystick->Enabled());

    // While the camera tutorial runs the zone does nothing and the joystick is off.
    TutorialsStandIn tutorials;
    tutorials.rotateCamera = true;
    MobileController::Instance()->SetTutorialController(&tutorials);
    Step();
    EXPECT_FALSE(joystick->Enabled());
    const std::size_t triggers = animator->TriggerLog().size();
    const float held = platform.CurrentAngle();
    drag(150.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(held, platform.CurrentAngle()), 0.0f, 0.01f);
    EXPECT_EQ(animator->TriggerLog().size(), triggers);
    tutorials.rotateCamera = false;
    Step();
    EXPECT_TRUE(joystick->Enabled());
    MobileController::Instance()->SetTutorialController(nullptr);

    // A tool in hand is edit mode: the zone goes, and comes back when the tool is put away.
    auto* scissors = Find("Scissors")->GetComponent<MobileActiveTool>();
    ASSERT_TRUE(scissors && PhoneParts::Grabber()->TryToGrab(scissors));
    Step();
    EXPECT_FALSE(Shown("PhoneUI/HUD/ChairPanel"));
    PhoneParts::Grabber()->TryToRelease(true);
    Step();
    EXPECT_TRUE(Shown("PhoneUI/HUD/ChairPanel"));
}

TEST_F(PhoneScreensTest, ToastsReplaceEachOtherAndHideAfterTheirTime) {
    InfoScreen* info = ui->Info();
    ASSERT_TRUE(info);
    EXPECT_FALSE(Shown("PhoneUI/Info/View"));
    info->ShowNoAds();
    EXPECT_TRUE(Shown("PhoneUI/Info/View/NoAds"));
    StepSeconds(1.5f);
    info->ShowNoAds();  // a second toast restarts the time
    StepSeconds(1.5f);
    EXPECT_TRUE(Shown("PhoneUI/Info/View/NoAds"));
    info->ShowLowRate();
    EXPECT_FALSE(Shown("PhoneUI/Info/View/NoAds"));
    EXPECT_TRUE(Shown("PhoneUI/Info/View/LowRate"));
    StepSeconds(2.1f);
    EXPECT_FALSE(Shown("PhoneUI/Info/View"));
}

TEST_F(PhoneScreensTest, TheHudShowsTheBriefPicturesEnlargedOnATapAndHidesFinishInEditMode) {
    // The HUD's undo layer: the enlarged pictures cover its button while open.
    auto* undo = engine::Object::FindObjectOfType<UndoSystem::UndoScreen>(true);
    ASSERT_TRUE(undo && undo->undoButtonHolder);
    auto picture = [](const std::string& path) {
        const engine::GameObject* go = Find(path.c_str());
        const engine::RawImage* image = go ? go->GetComponent<engine::RawImage>() : nullptr;
        return image ? image->GetTexture() : nullptr;
    };
    manager->SetupNewGameSession();
    Step();
    const auto cardFront = picture("PhoneUI/NewCustomer/Card/Targets/Front");
    ASSERT_TRUE(cardFront);
    manager->StartGameSession(0.1f);
    StepSeconds(0.5f);
    ASSERT_EQ(manager->CurrentState(), State::Session);

    // The card, the small row and the enlarged row show the same pictures, one per slot.
    EXPECT_EQ(picture("PhoneUI/HUD/TargetPictures/Row/Front"), cardFront);
    EXPECT_NE(picture("PhoneUI/HUD/TargetPictures/Row/Side"), cardFront);

    // The finish button follows the control state: hidden only in EditMode.
    for (auto [state, shown] : {std::pair{ControlState::EditMode, false}, std::pair{ControlState::PropsMode, true},
                                std::pair{ControlState::EditMode, false}, std::pair{ControlState::SceneMode, true}}) {
        ui->SetControlState(state);
        EXPECT_EQ(Shown("PhoneUI/HUD/FinishButton"), shown) << static_cast<int>(state);
    }

    // A tap on the small pictures opens them enlarged and hides the undo button; the close button brings it back.
    ASSERT_FALSE(Shown("PhoneUI/HUD/TargetPicturePopup"));
    Click("PhoneUI/HUD/TargetPictures");
    ASSERT_TRUE(Shown("PhoneUI/HUD/TargetPicturePopup"));
    for (const char* slot : {"Front", "Side", "Top"}) {
        const auto small = picture(std::string("PhoneUI/HUD/TargetPictures/Row/") + slot);
        ASSERT_TRUE(small) << slot;
        EXPECT_EQ(picture(std::string("PhoneUI/HUD/TargetPicturePopup/Panel/Row/") + slot), small) << slot;
    }
    EXPECT_EQ(undo->undoButtonHolder->Alpha(), 0.0f);
    EXPECT_FALSE(undo->undoButtonHolder->Interactable());
    Click("PhoneUI/HUD/TargetPicturePopup/Panel/CloseButton");
    EXPECT_FALSE(Shown("PhoneUI/HUD/TargetPicturePopup"));
    EXPECT_EQ(undo->undoButtonHolder->Alpha(), 1.0f);
    // Switching the HUD off closes an open popup too.
    Click("PhoneUI/HUD/TargetPictures");
    ASSERT_TRUE(Shown("PhoneUI/HUD/TargetPicturePopup"));
    manager->EndGameSession();
    EXPECT_FALSE(Shown("PhoneUI/HUD/TargetPicturePopup"));
    EXPECT_EQ(undo->undoButtonHolder->Alpha(), 1.0f);
}

}  // namespace
}  // namespace Game::Mobile
