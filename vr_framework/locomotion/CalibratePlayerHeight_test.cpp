/*
 * Checks two rig helpers over simulated frames: height calibration, which writes the controller's
 * body offset, and stick-driven scaling, which writes a scale to its target objects. Both tests
 * set the inputs by hand, then compare the result after a fixed number of frames.
 */
#include "vr_framework/locomotion/CalibratePlayerHeight.h"

#include <gtest/gtest.h>

#include "vr_framework/locomotion/LocomotionTestRig.h"
#include "vr_framework/locomotion/PlayerScaler.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq::test {
namespace {

class RigUtilitiesTest : public LocomotionRigFixture {};

TEST_F(RigUtilitiesTest, CalibrationShiftsTheOffsetSoTheHeadReadsTheDesiredHeight) {
    auto* rig = engine::GameObject::Create("Rig");
    auto* body = engine::GameObject::Create("Body");
    body->GetTransform()->SetParent(rig->GetTransform());
    auto* controller = body->AddComponent<VoqPlayerController>();
    // A fixed camera height, so the expected offsets follow by subtraction.
    controller->CameraHeight = 1.50f;
    auto* calibrate = rig->AddComponent<CalibratePlayerHeight>();
    Frames(2);
    // Still the offset the controller started with, which the reset further down must bring back.
    EXPECT_FLOAT_EQ(controller->CharacterControllerYOffset, -0.025f);  // waits 0.1 s first
    Frames(6);
    // The delay has passed: 1.65 wanted minus 1.50 measured gives 0.15. The explicit 1.80 below
    // gives 0.30.
    EXPECT_NEAR(controller->CharacterControllerYOffset, 0.15f, 1e-5);
    calibrate->CalibrateHeight(1.80f);
    EXPECT_NEAR(controller->CharacterControllerYOffset, 0.30f, 1e-5);
    calibrate->ResetPlayerHeight();
    EXPECT_FLOAT_EQ(controller->CharacterControllerYOffset, -0.025f);

    auto* alone = engine::GameObject::Create("Alone")->AddComponent<CalibratePlayerHeight>();
    Frames(8);
    EXPECT_EQ(alone->GetCurrentPlayerHeight(), 0.0f);  // no controller: nothing to calibrate
    alone->CalibrateHeight();
}

TEST_F(RigUtilitiesTest, ScaleFollowsTheRightStickAndStaysWithinItsBounds) {
    ConnectRig();
    auto* target = engine::GameObject::Create("Target")->GetTransform();
    auto* scaler = engine::GameObject::Create("Scaler")->AddComponent<PlayerScaler>();
    scaler->ScaleObjects = {target};
    SetStick(ControllerHand::Right, engine::Vector2(0, 0.5f));  // not past 0.5
    Frames(10);
    EXPECT_FLOAT_EQ(scaler->Scale, 1.0f);
    SetStick(ControllerHand::Right, engine::Vector2(0, 1.0f));
    Frames(30);
    // 30 frames at full stick add 0.5, or 1/60 per frame. The 600 frames that follow would add 10,
    // so they run into the upper bound of 2.
    EXPECT_NEAR(scaler->Scale, 1.5f, 1e-4);
    Frames(600);
    EXPECT_FLOAT_EQ(scaler->Scale, 2.0f);
    SetStick(ControllerHand::Right, engine::Vector2(0, -1.0f));
    Frames(600);
    EXPECT_FLOAT_EQ(scaler->Scale, 0.1f);
    EXPECT_EQ(target->LocalScale(), engine::Vector3(0.1f, 0.1f, 0.1f));
}

}  // namespace
}  // namespace Voq::test
