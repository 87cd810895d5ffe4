#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using AnimatorTest = test::EngineFixture;

TEST_F(AnimatorTest, KeepsParametersTriggersAndLayerWeights) {
    auto* animator = GameObject::Create("Scissors")->AddComponent<Animator>();
    animator->SetBool("closeScissors", true);
    animator->SetFloat("Flex", 0.25f);
    animator->SetTrigger("Active");
    animator->SetTrigger("Inactive");
    EXPECT_TRUE(animator->GetBool("closeScissors"));
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_EQ(animator->GetFloat("Flex"), 0.25f);
    EXPECT_EQ(animator->TriggerLog(), (std::vector<std::string>{"Active", "Inactive"}));
    EXPECT_TRUE(animator->ConsumeTrigger("Active"));
    EXPECT_FALSE(animator->IsTriggerSet("Active"));
    animator->SetLayerWeight(1, 2.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(0, 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    animator->Play("Open", 1, 0.5f);
    EXPECT_EQ(animator->CurrentState(1), "Open");
    animator->Rebind();
    EXPECT_EQ(animator->CurrentState(1), "");
    EXPECT_FALSE(animator->GetBool("closeScissors"));
}

}  // namespace
}  // namespace engine
