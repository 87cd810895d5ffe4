/*
 * Plays the swing under fixed frame steps and compares the object's rotation with the authored
 * angles, then reads settings from JSON through the component registry. Negative angles come back
 * from LocalEulerAngles in the 0 to 360 range, so -20 degrees is expected as 340.
 */
#include "core/utils/InfiniteLocalSwing.h"

#include <gtest/gtest.h>

#include "core/utils/UtilsComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace Game::Utils {
namespace {

class InfiniteLocalSwingTest : public engine::test::EngineFixture {};

TEST_F(InfiniteLocalSwingTest, PlayStartsMidwayAndStopCanSnapBack) {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    auto* swing = go->AddComponent<InfiniteLocalSwing>();
    swing->settings.startValue = engine::Vector3(0, 0, -20);
    swing->settings.endValue = engine::Vector3(0, 0, 20);
    swing->Play();
    // No frame has run yet, so Play itself must have applied the midway pose. A w of 1 is the
    // identity rotation, the middle of -20 and 20 degrees.
    EXPECT_NEAR(go->GetTransform()->LocalRotation().w, 1.0f, 1e-6);  // half-way: 0 degrees
    Step(15, 1.0f / 30.0f);  // half a second more: at the end angle (InOutSine, 1 s legs)
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 20.0f, 1e-2);
    Step(30, 1.0f / 30.0f);  // and a whole leg back: still swinging
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 340.0f, 1e-2);
    // The swing is already at its start angle here, so the three frames that follow show that it
    // no longer moves away from it.
    swing->Stop(true);
    Step(3, 1.0f / 30.0f);
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 340.0f, 1e-3);
}

TEST_F(InfiniteLocalSwingTest, DisablingStopsTheSwing) {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    auto* swing = go->AddComponent<InfiniteLocalSwing>();
    swing->settings.endValue = engine::Vector3(0, 30, 0);
    swing->startFromAverageRotation = false;
    swing->Play();
    // 0.75 s lies inside the first 1 s leg, so the object is still turning when the component is
    // disabled and a surviving tween would change the rotation.
    Step(6, 0.125f);
    swing->SetEnabled(false);
    const engine::Quaternion held = go->GetTransform()->LocalRotation();
    Step(6, 0.125f);
    EXPECT_EQ(go->GetTransform()->LocalRotation(), held);
}

TEST_F(InfiniteLocalSwingTest, AuthoredSettingsReadByNameAndDefaultsMatch) {
    // Built without a game object, since only the default field values are read.
    InfiniteLocalSwing defaults;
    EXPECT_EQ(defaults.settings.duration, 1.0f);
    EXPECT_EQ(defaults.settings.ease, engine::Ease::InOutSine);
    EXPECT_EQ(defaults.settings.cycles, -1);
    EXPECT_EQ(defaults.settings.cycleMode, engine::CycleMode::Yoyo);
    EXPECT_FALSE(defaults.settings.useUnscaledTime);
    EXPECT_FALSE(defaults.settings.startFromCurrentValue);

    // Registration has to come before Find, which looks the type up by name.
    RegisterUtilsComponents();
    const engine::ComponentType* type = engine::ComponentRegistry::Find("InfiniteLocalSwing");
    ASSERT_NE(type, nullptr);
    auto* swing = engine::GameObject::Create("Camera")->AddComponent<InfiniteLocalSwing>();
    engine::JsonReadContext context;
    // The ease is given by name and the cycle mode by number, so both ways of writing an enum are
    // covered; 3 must read as Rewind.
    type->ReadFields(*swing, engine::Json::parse(R"({"autoPlayOnEnable": false,
                                            "settings": {"endValue": {"x": 0, "y": 15, "z": 0}, "ease": "OutQuad",
                                                         "cycleMode": 3}})"),
                     context);
    EXPECT_FALSE(swing->autoPlayOnEnable);
    EXPECT_EQ(swing->settings.endValue, engine::Vector3(0, 15, 0));
    EXPECT_EQ(swing->settings.ease, engine::Ease::OutQuad);
    EXPECT_EQ(swing->settings.cycleMode, engine::CycleMode::Rewind);
    EXPECT_EQ(swing->settings.duration, 1.0f);  // absent keys keep their defaults
}

}  // namespace
}  // namespace Game::Utils
