#include "mobile/ui/MobileUI.h"

#include <gtest/gtest.h>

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
#include "mobile/ui/CountableTextPanel.h"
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
    Click("PhoneUI/Settings/Root/Panel/LoftButton");
    EXPECT_FALSE(Shown("PhoneUI/Settings/Root"));
    auto* switcher = engine::Object::FindObjectOfType<EnvironmentSwitcher>();
    ASSERT_TRUE(switcher);
    EXPECT_TRUE(switcher->SwitchEnvInProgress());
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

}  // namespace
}  // namespace Game::Mobile
