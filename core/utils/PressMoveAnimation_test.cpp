/*
 * Drives the move and rotate press animations through simulated frames and checks where the object
 * ends up. Each test lets the component start first, so that it records its resting pose, then
 * presses and releases it. Steps of 0.05 s against the default pressTime of 0.1 s make the
 * half-way state reachable.
 */
#include "core/utils/PressMoveAnimation.h"

#include <gtest/gtest.h>

#include "core/utils/PressRotateAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace Game::Utils {
namespace {

class PressAnimationTest : public engine::test::EngineFixture {};

TEST_F(PressAnimationTest, PressMovesByTheOffsetAndReleaseReturns) {
    engine::GameObject* go = engine::GameObject::Create("Key");
    go->GetTransform()->SetLocalPosition(engine::Vector3(0, 1, 0));
    auto* press = go->AddComponent<PressMoveAnimation>();
    Step(1, 0.05f);  // captures the resting position when it starts
    press->ShowPressed(true);
    // 0.15 s outlasts the 0.1 s move, so y has settled at 1 - 0.01.
    Step(3, 0.05f);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), engine::Vector3(0, 0.99f, 0));
    press->ShowPressed(false);
    Step(1, 0.05f);
    press->CancelMoveAction();  // stops half-way
    const engine::Vector3 held = go->GetTransform()->LocalPosition();
    // Enough time to finish the release, so an unchanged position proves that the move was
    // stopped.
    Step(3, 0.05f);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), held);
    EXPECT_GT(held.y, 0.99f);
    EXPECT_LT(held.y, 1.0f);
}

TEST_F(PressAnimationTest, PressRotatesByTheOffsetAndReleaseReturns) {
    engine::GameObject* go = engine::GameObject::Create("Lever");
    auto* press = go->AddComponent<PressRotateAnimation>();
    // The resting angles are recorded in this frame, before the first press.
    Step(1, 0.05f);
    press->ShowPressed(true);
    Step(3, 0.05f);
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().x, 10.0f, 1e-3);
    press->ShowPressed(false);
    Step(3, 0.05f);
    EXPECT_EQ(go->GetTransform()->LocalRotation(), engine::Quaternion::Identity());
}

}  // namespace
}  // namespace Game::Utils
