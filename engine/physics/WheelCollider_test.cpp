/*
 * Drives four-wheeled cars over a wide floor whose top is at y = 0, checking suspension, drive,
 * steering, braking and the drawn wheel pose. The driving tests first step the world so that the
 * car settles on its springs, then set torque or steering and step again. Bounds are wide where
 * the simulation decides the result and tight where geometry fixes it.
 */
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "testing/EngineFixture.h"
#include "testing/PhysicsTestScene.h"

namespace engine {
namespace {

using test::MakeBox;

constexpr float kStep = 0.02f;

// A 100 kg box on four wheels of 0.3 m, front wheels at +z.
struct Car {
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;

    explicit Car(Vector3 at) {
        object = GameObject::Create("Car");
        object->GetTransform()->SetPosition(at);
        body = object->AddComponent<Rigidbody>();
        body->SetMass(100);
        object->AddComponent<BoxCollider>()->SetSize({1.5f, 0.2f, 3});
        // The order matters: Set treats indices 0 and 1 as the front wheels and 2 and 3 as the
        // rear ones.
        for (Vector3 mount :
             {Vector3(-0.7f, 0, 1.2f), Vector3(0.7f, 0, 1.2f), Vector3(-0.7f, 0, -1.2f), Vector3(0.7f, 0, -1.2f)}) {
            // Each wheel is a child of the car, so its search for a body in the parents finds the
            // car's Rigidbody.
            GameObject* w = GameObject::Create("Wheel", object->GetTransform());
            w->GetTransform()->SetLocalPosition(mount);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->SetRadius(0.3f);
            wheel->SetSuspensionDistance(0.3f);
            wheel->SetSuspensionSpring({8000, 800, 0.5f});
            wheels.push_back(wheel);
        }
    }
    /// Rear-wheel drive, front-wheel steering.
    void Set(float torque, float steer) {
        for (int i = 0; i < 4; ++i) {
            wheels[i]->SetMotorTorque(i >= 2 ? torque : 0.0f);
            wheels[i]->SetSteerAngle(i < 2 ? steer : 0.0f);
        }
    }
    Transform* T() const { return object->GetTransform(); }
};

class WheelColliderTest : public engine::test::EngineFixture {
protected:
    WheelColliderTest() { MakeBox("Floor", {0, -0.5f, 0}, {400, 1, 400}); }
};

TEST_F(WheelColliderTest, WheelsHoldABodyOnTheirSuspensionAndTheMotorDrivesItForwards) {
    Car car({0, 1, 0});
    auto& wheels = car.wheels;
    // 200 steps of 0.02 s give the car four seconds to come to rest.
    Step(200, kStep);
    float y = car.T()->Position().y;
    // Each spring carries about 245 N, which presses it in by 245 / 8000 = 0.03 m. The body then
    // rides near 0.3 + 0.3 - 0.03 = 0.57, while a car lying on its box would sit at 0.1.
    EXPECT_GT(y, 0.3f) << "the body floats on its springs, not on its box";
    EXPECT_LT(y, 0.65f);
    for (WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, 100 * 9.81f / 4, 60.0f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f) << "the contact is on the floor";
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    for (WheelCollider* w : wheels) w->SetMotorTorque(30);
    Step(50, kStep);
    EXPECT_GT(car.body->Velocity().z, 0.5f) << "motor torque drives it forwards";
    EXPECT_GT(wheels[2]->Rpm(), 0.0f) << "a wheel rolling forwards turns forwards";
    EXPECT_NEAR(car.body->Velocity().x, 0.0f, 0.05f);
}

TEST_F(WheelColliderTest, ThePositiveSteerAngleTurnsRightAndTheNegativeLeft) {
    Car right({-50, 1, 0}), left({50, 1, 0});
    Step(50, kStep);
    right.Set(60, 25);
    left.Set(60, -25);
    Step(150, kStep);
    // One loop checks both cars: the sign mirrors the expected yaw and sideways distance for the
    // left turn.
    for (const auto& [car, sign] : {std::pair{&right, 1.0f}, std::pair{&left, -1.0f}}) {
        // DeltaAngle brings the angle into a signed range, so a left turn read as 330 degrees
        // counts as -30.
        const float yaw = Mathf::DeltaAngle(0, car->T()->EulerAngles().y);
        const float side = car->T()->Position().x - (sign > 0 ? -50.0f : 50.0f);
        EXPECT_GT(yaw * sign, 20.0f) << sign << ": the car turns its nose the wheels' way";
        EXPECT_GT(side * sign, 0.5f) << sign << ": and drives off to that side";
        EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, car->T()->EulerAngles().z)), 10.0f) << "without tipping";
    }
}

TEST_F(WheelColliderTest, TheBrakeStopsARollingCar) {
    Car car({0, 1, 0});
    Step(50, kStep);
    car.Set(60, 0);
    Step(100, kStep);
    // Without proof that the car is rolling, the brake check below could pass on a car that never
    // moved.
    ASSERT_GT(car.body->Velocity().z, 1.0f);
    car.Set(0, 0);
    for (WheelCollider* w : car.wheels) w->SetBrakeTorque(200);
    Step(150, kStep);
    EXPECT_LT(car.body->Velocity().Magnitude(), 0.05f);
}

TEST_F(WheelColliderTest, TheDrawnWheelHangsAtFullDropInTheAirAndRollsOnTheGround) {
    Car car({0, 5, 0});
    auto& wheels = car.wheels;
    // One step of free fall covers only a few millimetres, so the wheels are still far above the
    // floor.
    Step(1, kStep);
    Vector3 position;
    Quaternion rotation;
    EXPECT_FALSE(wheels[0]->IsGrounded());
    WheelHit hit;
    EXPECT_FALSE(wheels[0]->GetGroundHit(hit));
    wheels[0]->GetWorldPose(position, rotation);
    const Vector3 mount = wheels[0]->GetTransform()->Position();
    EXPECT_NEAR(mount.y - position.y, 0.3f, 1e-3f) << "an airborne wheel hangs its whole travel below its mount";

    // The fall from y = 5 takes about one second; the rest of these three seconds lets the car
    // settle before it drives.
    Step(150, kStep);
    car.Set(60, 0);
    Step(50, kStep);
    wheels[2]->GetWorldPose(position, rotation);
    // Rolling swings the wheel's up vector within the y-z plane, so z shows the spin while x stays
    // near zero on this unsteered rear wheel.
    const Vector3 top = rotation * Vector3::Up();
    EXPECT_GT(std::fabs(top.z), 0.05f) << "the rolling wheel has turned about its axle";
    EXPECT_NEAR(top.x, 0.0f, 1e-3f) << "about the axle only";
}

TEST_F(WheelColliderTest, AWheelWithoutASimulatedBodyTouchesNothing) {
    GameObject* loose = GameObject::Create("Loose");
    // At y = 0.4 the default radius of 0.5 reaches below the floor's top, so only the absence of a
    // simulated body can keep the wheel ungrounded.
    loose->GetTransform()->SetPosition({0, 0.4f, 0});
    auto* wheel = loose->AddComponent<WheelCollider>();
    GameObject* parked = GameObject::Create("Parked");
    parked->GetTransform()->SetPosition({3, 0.4f, 0});
    parked->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* kinematic = GameObject::Create("Wheel", parked->GetTransform())->AddComponent<WheelCollider>();
    Step(10, kStep);
    EXPECT_FALSE(wheel->IsGrounded());
    EXPECT_FALSE(kinematic->IsGrounded());
}

}  // namespace
}  // namespace engine
