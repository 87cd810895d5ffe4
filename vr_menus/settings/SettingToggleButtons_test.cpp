/*
 * Tests the settings toggles by sending clicks to a toggle object and checking the saved settings,
 * the mixer and the order of events. MakeToggle builds the object and logs its events in fired;
 * Click goes through that object's pointer receiver, so MakeToggle has to come first. The last
 * test covers the optional settings group, which hides once the game is ready.
 */
#include "vr_menus/settings/SettingToggleButtons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/MenuTestScene.h"
#include "vr_menus/settings/OptionalSettingsPanel.h"

namespace Game::test {
namespace {

class SettingToggleButtonsTest : public MenuSceneFixture {
public:
    template <class T>
    T* MakeToggle() {
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::Create("Toggle");
        pointer = go->AddComponent<Voq::PointerEvents>();
        T* toggle = go->AddComponent<T>();
        // The listeners are added inside the ConstructionScope, so they also catch the state event
        // the toggle fires on start-up: without a manager, fired holds "off" as soon as MakeToggle
        // returns.
        toggle->events.onSetOn.AddListener([this] { fired.push_back("on"); });
        toggle->events.onSetOff.AddListener([this] { fired.push_back("off"); });
        toggle->events.onClick.AddListener([this] { fired.push_back("click"); });
        return toggle;
    }
    void Click() {
        engine::PointerEventData data;
        pointer->OnPointerClick(data);
    }

protected:
    Voq::PointerEvents* pointer = nullptr;
    std::vector<std::string> fired;
};

TEST_F(SettingToggleButtonsTest, MusicOffIsSavedMutedAndShownBeforeTheClickEvent) {
    Ready();
    MakeToggle<MusicToggleButton>();
    Frames();
    int saves = 0;
    const auto subscription = IO::Loaders::OnSettingsChanged.Subscribe([&saves] { ++saves; });
    // Drops the start-up event so that only the events of the click are compared below.
    fired.clear();
    Click();
    IO::Loaders::OnSettingsChanged.Unsubscribe(subscription);
    EXPECT_FALSE(IO::Loaders::settings->musicOn);
    // A lower bound, because the test asks that the click saves, not how often.
    EXPECT_GE(saves, 1);
    float db = 0.0f;
    ASSERT_TRUE(manager->masterMixer->GetFloat(GlobalManager::VolumeKeyMusic, db));
    EXPECT_FLOAT_EQ(db, GlobalManager::GetVolume(0.0f));
    EXPECT_EQ(fired, (std::vector<std::string>{"off", "click"}));
}

TEST_F(SettingToggleButtonsTest, EachToggleFlipsItsOwnSetting) {
    struct Case {
        const char* name;
        std::function<ToggleButton*(SettingToggleButtonsTest&)> make;
        bool IO::Loaders::Settings::*field;
    };
    // Each case pairs a toggle type with the settings member it must flip; the pointer to member
    // lets one loop read the right field.
    const Case cases[] = {
            {"music", [](auto& t) { return t.template MakeToggle<MusicToggleButton>(); },
             &IO::Loaders::Settings::musicOn},
            {"sounds", [](auto& t) { return t.template MakeToggle<SoundToggleButton>(); },
             &IO::Loaders::Settings::sfxOn},
            {"locomotion", [](auto& t) { return t.template MakeToggle<LocomotionToggleButton>(); },
             &IO::Loaders::Settings::extraControls},
            {"rotation", [](auto& t) { return t.template MakeToggle<RotationTypeToggleButton>(); },
             &IO::Loaders::Settings::snapRotate},
            {"chair height", [](auto& t) { return t.template MakeToggle<ChairHeightToggleButton>(); },
             &IO::Loaders::Settings::chairControlOn},
    };
    Ready();
    for (const Case& c : cases) {
        ToggleButton* toggle = c.make(*this);
        Frames();
        // The expected result is derived from the current value, so no default is assumed: a
        // setting that starts true must be false after the click.
        const bool before = (*IO::Loaders::settings).*c.field;
        EXPECT_EQ(toggle->IsOn(), before) << c.name;
        Click();
        EXPECT_EQ((*IO::Loaders::settings).*c.field, !before) << c.name;
        // The toggle is removed before the next case, and MakeToggle then sets pointer to the new
        // receiver.
        engine::Object::DestroyImmediate(toggle->GetGameObject());
    }
}

TEST_F(SettingToggleButtonsTest, WithoutAGlobalManagerTheTogglesReadOff) {
    engine::Object::DestroyImmediate(manager->GetGameObject());
    // The manager is already destroyed, so the start-up event reflects the false that
    // GlobalSettingToggleButton falls back to.
    auto* toggle = MakeToggle<SoundToggleButton>();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(fired, std::vector<std::string>{"off"});
}

TEST_F(SettingToggleButtonsTest, TheOptionalGroupHidesOnceTheGameIsReady) {
    auto* group = engine::GameObject::Create("Optional");
    group->AddComponent<OptionalSettingsPanel>();
    // Frames pass before Ready to show that the group waits for the game instead of hiding at
    // once.
    Frames(2);
    EXPECT_TRUE(group->ActiveSelf());
    Ready();
    Frames(2);
    EXPECT_FALSE(group->ActiveSelf());
}

}  // namespace
}  // namespace Game::test
