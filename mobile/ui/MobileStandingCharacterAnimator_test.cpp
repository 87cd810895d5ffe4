/*
 * Tests two customer-side animators on the booted phone HUD. The wave test counts preview triggers
 * in the animator's log as simulated time advances; the neck test sets angles directly and
 * compares the resulting rotation and forward direction.
 */
#include "mobile/ui/MobileStandingCharacterAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/customers/StandingCharacter.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "mobile/ui/NeckAnimator.h"
#include "mobile/ui/PhoneHudFixture.h"

namespace Game::Mobile {
namespace {

class CustomerAnimatorsTest : public test::PhoneHudFixture {};

TEST_F(CustomerAnimatorsTest, TheWaitingCustomerWavesAtOnceThenEveryTenSecondsUntilTheSessionStarts) {
    GameManager& manager = BootHud();
    manager.SetupNewGameSession();
    Step();
    StandingCharacter* standing = manager.GetStandingCharacter();
    ASSERT_TRUE(standing && standing->GetAnimator());
    auto waves = [&] {
        const auto& triggers = standing->GetAnimator()->TriggerLog();
        return std::count(triggers.begin(), triggers.end(), StandingCharacter::PreviewAnimationTrigger);
    };
    // The arriving customer may already have waved through the controller's own animator, so later
    // counts are compared with this baseline.
    const auto before = waves();
    // The phone controller gives every arriving customer its animator once the game is ready; the test takes that
    // one when it is there (a second animator would wave as well) and restarts its cycle from now.
    auto* animator = standing->GetGameObject()->GetComponent<MobileStandingCharacterAnimator>();
    if (!animator) animator = standing->GetGameObject()->AddComponent<MobileStandingCharacterAnimator>();
    animator->Init(standing);
    EXPECT_EQ(waves(), before + 1);
    // Init waved at 0 s, so 9.9 s is just short of the next wave and the further 0.2 s, to 10.1 s,
    // passes it.
    StepSeconds(9.9f);
    EXPECT_EQ(waves(), before + 1);
    StepSeconds(0.2f);
    EXPECT_EQ(waves(), before + 2);
    manager.StartGameSession(0.1f);
    EXPECT_FALSE(animator->IsWaving());
    // Longer than one period, so a wave left pending by the session start would show up in the
    // count.
    StepSeconds(10.5f);
    EXPECT_EQ(waves(), before + 2);
}

TEST_F(CustomerAnimatorsTest, TheNeckEasesTowardItsStartingPitchPlusTheOffsetKeepingItsYaw) {
    BootHud();
    auto* neck = Make<NeckAnimator>("Neck");
    neck->GetTransform()->SetLocalEulerAngles({10, 30, 0});
    Step();
    // Sixty steps of 1/30 s give two seconds of easing, enough to reach pitch 10 + 20 = 30.
    for (int i = 0; i < 60; ++i) neck->ApplyOffset(20.0f, 1.0f / 30.0f);
    const engine::Vector3 euler = neck->LocalRot().EulerAngles();
    EXPECT_NEAR(euler.x, 30.0f, 0.1f);
    EXPECT_NEAR(euler.y, 30.0f, 0.1f);
    neck->GetTransform()->SetLocalEulerAngles({90, 0, 0});  // looking straight down
    EXPECT_EQ(neck->ForwardOnHorizontalPlane(), engine::Vector3::Zero());
    // Yaw 90 faces right; flattening removes the 45-degree pitch and the result still has length
    // 1.
    neck->GetTransform()->SetLocalEulerAngles({45, 90, 0});
    EXPECT_NEAR((neck->ForwardOnHorizontalPlane() - engine::Vector3::Right()).Magnitude(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Game::Mobile
