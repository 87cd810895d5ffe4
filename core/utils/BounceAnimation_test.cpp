/*
 * Drives the bounce with fixed time steps and reads the scale at the turning points, where the
 * easing curve has no influence.
 */
#include "core/utils/BounceAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace Game::Utils {
namespace {

class BounceAnimationTest : public engine::test::EngineFixture {};

TEST_F(BounceAnimationTest, BouncesFromTheStartScaleAndStopResetsToOne) {
    engine::GameObject* go = engine::GameObject::Create("Icon");
    // Set before the component is added, so that OnStarted captures 3 and not the default scale.
    go->GetTransform()->SetLocalScale(engine::Vector3(3, 3, 3));
    auto* bounce = go->AddComponent<BounceAnimation>();
    Step(12, 0.125f);  // one whole leg of 1.5 s
    EXPECT_EQ(go->GetTransform()->LocalScale(), engine::Vector3(1.1f, 1.1f, 1.1f));
    // Another 12 x 0.125 = 1.5 s plays the return leg.
    Step(12, 0.125f);
    EXPECT_EQ(go->GetTransform()->LocalScale(), engine::Vector3(3, 3, 3));
    bounce->Stop();
    // Further steps would move the scale away from one if the tween were still alive.
    Step(4, 0.125f);
    EXPECT_EQ(go->GetTransform()->LocalScale(), engine::Vector3::One());
}

}  // namespace
}  // namespace Game::Utils
