#include "core/utils/PulseAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace Game::Utils {
namespace {

class PulseAnimationTest : public engine::test::EngineFixture {};

TEST_F(PulseAnimationTest, RepeatedCallsKeepTheFirstScaleAsTheBase) {
    engine::GameObject* go = engine::GameObject::Create("Button");
    go->GetTransform()->SetLocalScale(engine::Vector3(2, 2, 2));
    auto* pulse = go->AddComponent<PulseAnimation>();
    pulse->ease = engine::Ease::Linear;
    Step(6, 0.125f);  // started on the first frame; 0.75 s into the first leg
    EXPECT_EQ(go->GetTransform()->LocalScale(), engine::Vector3(2.05f, 2.05f, 2.05f));
    pulse->DoAnimate();  // restarts from the captured base, not from the grown scale
    Step(12, 0.125f);    // the end of the first leg
    EXPECT_EQ(go->GetTransform()->LocalScale(), engine::Vector3(2.1f, 2.1f, 2.1f));
    Step(12, 0.125f);  // and back
    EXPECT_EQ(go->GetTransform()->LocalScale(), engine::Vector3(2, 2, 2));
}

}  // namespace
}  // namespace Game::Utils
