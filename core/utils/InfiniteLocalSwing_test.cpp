#include "core/utils/InfiniteLocalSwing.h"

#include <gtest/gtest.h>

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
    EXPECT_NEAR(go->GetTransform()->LocalRotation().w, 1.0f, 1e-6);  // half-way: 0 degrees
    Step(15, 1.0f / 30.0f);  // half a second more: at the end angle (InOutSine, 1 s legs)
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 20.0f, 1e-2);
    Step(30, 1.0f / 30.0f);  // and a whole leg back: still swinging
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 340.0f, 1e-2);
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
    Step(6, 0.125f);
    swing->SetEnabled(false);
    const engine::Quaternion held = go->GetTransform()->LocalRotation();
    Step(6, 0.125f);
    EXPECT_EQ(go->GetTransform()->LocalRotation(), held);
}

}  // namespace
}  // namespace Game::Utils
