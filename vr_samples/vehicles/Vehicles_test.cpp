/*
 * Turns a steering wheel with simulated hands and drives a four-wheeled car, checking angles,
 * torque, speed and engine state after set numbers of frames. One fixture builds a grabbable wheel
 * and moves hands round it in small steps; the other builds a car on a floor and lets it settle
 * before a test begins. The wheel tests rely on turn being added up frame by frame, so hands must
 * move gradually. The car tests rely on the crank time, since several checks have to fall before
 * or after its end.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Text.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/vehicles/SteeringWheel.h"
#include "vr_samples/vehicles/VehicleController.h"

namespace Voq::Samples::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
constexpr auto R = ControllerHand::Right;
constexpr auto L = ControllerHand::Left;

class VehicleTest : public CombatFixture {
protected:
    // A wheel of 0.25 m radius facing the player, its rim a child; grabbed where the hands are put.
    SteeringWheel* MakeWheel(Vector3 at) {
        auto* o = engine::GameObject::Create("SteeringWheel");
        o->GetTransform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f, 0.6f, 0.05f));
        auto* body = o->AddComponent<engine::Rigidbody>();
        // Kinematic, so the wheel stays in place instead of falling.
        body->SetIsKinematic(true);
        auto* g = o->AddComponent<Grabbable>();
        g->GrabPhysics = GrabPhysics::None;
        // The second hand joins the first, which the two-handed test needs.
        g->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
        auto* wheel = o->AddComponent<SteeringWheel>();
        // Registers the wheel with its grabbable as a receiver of grab events.
        g->AddEvents(wheel);
        // Only this child turns. The wheel object keeps its pose, so hand positions measured in
        // its space are not affected by the rim's rotation.
        wheel->RotatorObject = engine::GameObject::Create("Rim", o->GetTransform())->GetTransform();
        return wheel;
    }
    // A hand at angle degrees round the wheel's centre, 0.2 m out.
    static Vector3 Around(Vector3 centre, float degrees) {
        // 0 degrees points along +x and 90 along +y, so growing angles run counter-clockwise.
        const float a = degrees * engine::Mathf::Deg2Rad;
        return centre + Vector3(std::cos(a), std::sin(a), 0) * 0.2f;
    }
    // Ten steps with a frame each keep every measured turn small: 90 degrees becomes 9 per frame.
    // A single jump of 200 degrees would be read as 160 the other way, because the wheel measures
    // the shorter angle.
    void TurnHand(ControllerHand hand, Vector3 centre, float from, float to) {
        for (int k = 1; k <= 10; ++k) {
            SetPose(hand, Around(centre, from + (to - from) * static_cast<float>(k) / 10.0f));
            Frames(1);
        }
    }
};

TEST_F(VehicleTest, OneHandTurnsTheWheelItsWayAndTwoHandsCountHalfEach) {
    ConnectRig();
    const Vector3 centre(0, 1, 0.4f);
    MakeHand(R, Around(centre, 0));
    // The left hand waits on the opposite side of the rim and grips only later, so the first turn
    // is purely one-handed.
    MakeHand(L, Around(centre, 180));
    SetPose(R, Around(centre, 0));
    SetPose(L, Around(centre, 180));
    SteeringWheel* wheel = MakeWheel(centre);
    std::vector<float> values;
    wheel->onValueChange.AddListener([&](float v) { values.push_back(v); });
    Frames(2);
    SetGrip(R, 1);
    Frames(3);
    ASSERT_TRUE(wheel->grab->BeingHeld);
    TurnHand(R, centre, 0, 90);
    EXPECT_NEAR(wheel->Angle(), 90.0f, 0.5f);
    // With the default limits of -360 and 360, 90 degrees scale to 450 / 360 - 1 = 0.25.
    EXPECT_NEAR(wheel->ScaleValue(), 0.25f, 0.01f);
    EXPECT_NEAR(values.back(), 0.25f, 0.01f) << "the scaled value goes out every frame";
    EXPECT_NEAR(wheel->RotatorObject->LocalEulerAngles().z, 90.0f, 0.5f);

    SetGrip(L, 1);
    Frames(3);
    ASSERT_TRUE(wheel->SecondaryGrabber());
    TurnHand(R, centre, 90, 180);  // the left hand stays: the right hand's turn counts half
    // The right hand adds 90 and the left 0. Halved, that is 45 on top of the earlier 90.
    EXPECT_NEAR(wheel->Angle(), 135.0f, 0.5f);
}

TEST_F(VehicleTest, TheScaleSpansTheLimitsAndTheWheelReturnsToTheCentre) {
    SteeringWheel* wheel = MakeWheel(Vector3(0, 1, 0));
    // For example, 180 gives (180 + 360) / 360 - 1 = 0.5.
    for (const auto& [angle, scaled] : std::vector<std::pair<float, float>>{{0, 0}, {180, 0.5f}, {360, 1}, {-180, -0.5f}})
        EXPECT_FLOAT_EQ(wheel->GetScaledValue(angle, -360, 360), scaled) << angle;
    EXPECT_FLOAT_EQ(wheel->GetScaledValue(5, 0, 0), 0.0f) << "an empty range scales to the centre, not NaN";
    wheel->ReturnToCenter = true;
    wheel->ReturnToCenterSpeed = 45.0f;
    // With one limit at 0, the held wheel's target is not clamped; RawAngle reads that target
    // directly.
    wheel->MaxAngle = 0.0f;  // limits off
    ConnectRig();
    const Vector3 centre(0, 1, 0);
    MakeHand(R, Around(centre, 0));
    SetPose(R, Around(centre, 0));
    Frames(2);
    SetGrip(R, 1);
    Frames(3);
    TurnHand(R, centre, 0, -60);  // clockwise
    EXPECT_NEAR(wheel->RawAngle(), -60.0f, 0.5f);
    SetGrip(R, 0);
    Frames(2);
    ASSERT_FALSE(wheel->grab->BeingHeld);
    RunFor(0.5f);
    // Half a second at 45 degrees per second takes off 22.5, leaving -37.5.
    EXPECT_NEAR(wheel->RawAngle(), -60.0f + 45.0f * 0.5f, 2.5f);  // give or take the frames of letting go
    RunFor(1.5f);
    // The return needs about 1.33 s for 60 degrees and has had 2 s. Exact equality holds because
    // the wheel sets 0 itself when a step would cross it.
    EXPECT_EQ(wheel->RawAngle(), 0.0f);
}

// A car of 800 kg whose front wheels steer and whose rear wheels drive. The tests address wheels
// by index: 0 and 1 are in front, 2 and 3 behind.
class CarTest : public CombatFixture {
protected:
    CarTest() {
        MakeFloor();
        auto* o = engine::GameObject::Create("Car");
        o->GetTransform()->SetPosition(Vector3(0, 0.6f, 0));
        o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.6f, 0.4f, 3.0f));
        body = o->AddComponent<engine::Rigidbody>();
        body->SetMass(800.0f);
        car = o->AddComponent<VehicleController>();
        car->CrankTime = 0.1f;
        car->SpeedLabel = engine::GameObject::Create("Speed")->AddComponent<engine::Text>();
        for (const Vector3 at : {Vector3(-0.8f, -0.2f, 1.2f), Vector3(0.8f, -0.2f, 1.2f), Vector3(-0.8f, -0.2f, -1.2f),
                                 Vector3(0.8f, -0.2f, -1.2f)}) {
            auto* w = engine::GameObject::Create("Wheel", o->GetTransform());
            w->GetTransform()->SetLocalPosition(at);
            auto* collider = w->AddComponent<engine::WheelCollider>();
            collider->SetRadius(0.35f);
            WheelObject wheel;
            wheel.Wheel = collider;
            // The visual has no parent, so it follows the car only because the controller places
            // it.
            wheel.WheelVisual = engine::GameObject::Create("Visual")->GetTransform();
            wheel.ApplySteering = at.z > 0;
            wheel.ApplyTorque = at.z < 0;
            car->Wheels.push_back(wheel);
        }
        Frames(30);  // settles on its suspension
    }
    engine::Rigidbody* body = nullptr;
    VehicleController* car = nullptr;
};

TEST_F(CarTest, TheFirstThrottleCranksTheEngineThenTheCarDrivesAndSteers) {
    EXPECT_FALSE(car->EngineOn);
    // The throttle comes from y, while x is ignored by this overload.
    car->SetMotorTorqueInput(engine::Vector2(0, 1));  // a joystick's y
    Frames(1);
    EXPECT_TRUE(car->Cranking());
    EXPECT_EQ(car->Wheels[2].Wheel->MotorTorque(), 0.0f) << "no drive while cranking";
    const std::string label = car->SpeedLabel->GetText();
    // 0.05 s is half the crank time, so the engine must still be cranking and the label unchanged.
    RunFor(0.05f);
    EXPECT_EQ(car->SpeedLabel->GetText(), label) << "the label waits for the engine";
    RunFor(0.2f);
    EXPECT_TRUE(car->EngineOn);
    EXPECT_FALSE(car->Cranking());
    // Full input times the default MotorTorque of 500.
    EXPECT_FLOAT_EQ(car->Wheels[2].Wheel->MotorTorque(), 500.0f);
    car->SetSteeringAngleInverted(0.5f);
    RunFor(2.0f);
    // The inverted setter stores -0.5, and -0.5 * 45 = -22.5 degrees.
    EXPECT_FLOAT_EQ(car->Wheels[0].Wheel->SteerAngle(), -22.5f);
    EXPECT_EQ(car->Wheels[2].Wheel->SteerAngle(), 0.0f) << "rear wheels do not steer";
    EXPECT_GT(car->CurrentSpeed, 1.0f);
    // Rounding an already rounded speed again must change nothing.
    EXPECT_EQ(car->CurrentSpeed, std::nearbyint(car->CurrentSpeed * 1000.0f) / 1000.0f);
    EXPECT_NE(car->SpeedLabel->GetText(), label);
    Vector3 visual;
    Quaternion rotation;
    car->Wheels[1].Wheel->GetWorldPose(visual, rotation);
    // Placed before the step that moves the car on: a step's travel behind at most.
    EXPECT_LT(Vector3::Distance(car->Wheels[1].WheelVisual->Position(), visual), 0.2f) << "the visual follows";
}

TEST_F(CarTest, ACarFallenOutOfTheWorldComesBackWithItsVelocity) {
    // -600 is below the limit of -500, so the next frame's height check must act.
    car->GetTransform()->SetPosition(Vector3(0, -600, 0));
    // A velocity that differs from rest shows that the return moves the car without stopping it.
    body->SetVelocity(Vector3(0, -3, 0));
    Frames(1);
    EXPECT_LT(Vector3::Distance(car->GetTransform()->Position(), Vector3(0, 0.6f, 0)), 0.05f) << "where it started";
    EXPECT_LT(Vector3::Distance(body->Velocity(), Vector3(0, -3, 0)), 0.3f) << "still falling (one step of gravity on)";
}

TEST_F(CarTest, LettingGoOfTheWheelCutsTheThrottleOnceOnly) {
    ConnectRig();
    auto* wheelObject = engine::GameObject::Create("Wheel");
    wheelObject->GetTransform()->SetPosition(Vector3(3, 1, 0));
    wheelObject->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.05f));
    wheelObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* g = wheelObject->AddComponent<Grabbable>();
    g->GrabPhysics = GrabPhysics::None;
    // Any grabbable serves as the steering object here: the throttle depends on its being held,
    // not on a SteeringWheel component.
    car->SteeringGrabbable = g;
    MakeHand(R, Vector3(3, 1, 0));
    SetPose(R, Vector3(3, 1, 0));
    Frames(2);
    SetGrip(R, 1);
    SetTrigger(R, 0.8f);
    Frames(3);
    ASSERT_TRUE(g->BeingHeld);
    EXPECT_NEAR(car->MotorInput, 0.8f, 1e-4f) << "right trigger minus left";
    // The trigger stays at 0.8 while the grip opens, so a motor input of 0 can only come from
    // letting go.
    SetGrip(R, 0);
    Frames(3);
    EXPECT_TRUE(car->Cranking()) << "let go while the engine still cranks";
    EXPECT_EQ(car->MotorInput, 0.0f) << "the throttle is cut all the same";
    // The cut happens in the first frame after the release. By now the remembered hold is false,
    // and the controller leaves this value alone.
    car->SetMotorTorqueInput(0.7f);
    Frames(3);
    EXPECT_FLOAT_EQ(car->MotorInput, 0.7f) << "set by other means afterwards, it stays";
}

}  // namespace
}  // namespace Voq::Samples::test
