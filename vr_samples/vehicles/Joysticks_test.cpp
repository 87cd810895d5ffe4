/*
 * Covers the shared percentage and axis arithmetic with plain numbers, then both joystick
 * components in a running scene. The scene tests collect what the events deliver and compare the
 * latest entry after a set number of frames, so they check the listeners' view as well as the
 * fields.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/vehicles/JoystickControl.h"
#include "vr_samples/vehicles/JoystickVehicleControl.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector2;
using engine::Vector3;
constexpr auto R = ControllerHand::Right;

TEST(JoystickOutputsTest, PercentagesAndTheDeadZonedVector) {
    struct Case {
        float angle, percentage, axis;
    };
    // The 60 degree case lies past the range: (60 + 45) / 90 is 116.7 percent, while the axis
    // stops at 1.
    const Case cases[] = {{0, 50, 0}, {45, 100, 1}, {-45, 0, -1}, {60, 100 + 100.0f / 6.0f, 1}, {-22.5f, 25, -0.5f}};
    for (const Case& c : cases) {
        const float p = JoystickOutputs::Percentage(c.angle, -45, 45);
        EXPECT_FLOAT_EQ(p, c.percentage) << c.angle;
        EXPECT_FLOAT_EQ(JoystickOutputs::Axis(p, 0.001f), c.axis) << c.angle;
    }
    EXPECT_EQ(JoystickOutputs::Axis(50.025f, 0.001f), 0.0f) << "0.0005 is inside the dead zone";
    EXPECT_EQ(JoystickOutputs::Wrap(350.0f), -10.0f);
}

class JoystickTest : public CombatFixture {};

TEST_F(JoystickTest, TheTwoHingeStickNeedsBothHingesAndReportsItsPosition) {
    auto* o = engine::GameObject::Create("Stick");
    auto* g = o->AddComponent<Grabbable>();
    g->GrabPhysics = GrabPhysics::None;
    auto* stick = o->AddComponent<JoystickVehicleControl>();
    stick->JoystickGrabbable = g;
    std::vector<Vector2> vectors;
    std::vector<float> xs;
    stick->onJoystickVectorChange.AddListener([&](Vector2 v) { vectors.push_back(v); });
    stick->onJoystickChange.AddListener([&](float x, float) { xs.push_back(x); });
    auto* hx = engine::GameObject::Create("HingeX", o->GetTransform())->GetTransform();
    stick->HingeXTransform = hx;
    Frames(2);
    EXPECT_TRUE(vectors.empty()) << "one hinge: no events";
    auto* hy = engine::GameObject::Create("HingeY", hx)->GetTransform();
    stick->HingeYTransform = hy;
    Frames(1);
    ASSERT_EQ(vectors.size(), 1u);
    EXPECT_EQ(vectors.back(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(xs.back(), 50.0f) << "a centred stick";
    hy->SetLocalEulerAngles(Vector3(0, 45, 0));
    // The return is stopped before the next frame, which would otherwise turn the hinge part of
    // the way back before its angle is reported.
    stick->ReturnToCenterSpeed = 0.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(vectors.back().x, 1.0f);
    EXPECT_FLOAT_EQ(stick->LeverPercentageX, 100.0f);
    stick->ReturnToCenterSpeed = 5.0f;
    // Each frame removes a share of 5 x dt of the remaining angle, so after two seconds less than
    // e^-10 of it is left, far below the tolerance.
    RunFor(2.0f);
    EXPECT_NEAR(vectors.back().x, 0.0f, 0.01f) << "let go, it springs back";
}

TEST_F(JoystickTest, AHeldBallStickFollowsTheHandAndStopsAtItsCone) {
    ConnectRig();
    // The stick needs a parent at this height: JoystickControl zeroes its local position each
    // frame, which would put a stick without one at the world origin.
    auto* base = engine::GameObject::Create("Base");
    base->GetTransform()->SetPosition(Vector3(0, 1, 0));
    auto* o = engine::GameObject::Create("Stick", base->GetTransform());
    o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.05f, 0.05f, 0.3f));
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* g = o->AddComponent<Grabbable>();
    g->GrabPhysics = GrabPhysics::None;
    auto* stick = o->AddComponent<JoystickControl>();
    // Without smoothing the stick takes the hand's direction in one frame, so a few frames are
    // enough for each pose.
    stick->UseSmoothLook = false;
    std::vector<Vector2> vectors;
    stick->onJoystickVectorChange.AddListener([&](Vector2 v) { vectors.push_back(v); });
    MakeHand(R, Vector3(0, 1, 0.1f));
    SetPose(R, Vector3(0, 1, 0.1f));
    Frames(2);
    EXPECT_EQ(vectors.back(), Vector2(0, 0));
    SetGrip(R, 1);
    Frames(3);
    ASSERT_TRUE(g->BeingHeld);
    SetPose(R, Vector3(0.1f, 1, 0.1f));  // 45 degrees to the right
    Frames(3);
    // Whole-degree flooring may turn 45 into 44, which gives 98.9 percent and an axis of 0.978,
    // hence the loose bound.
    EXPECT_GT(vectors.back().x, 0.9f);
    // The hand is now about 80.5 degrees off; floored to 80 that is 138.9 percent, which Axis
    // clamps to exactly 1.
    SetPose(R, Vector3(0.3f, 1, 0.05f));  // far beyond the cone
    Frames(3);
    EXPECT_FLOAT_EQ(vectors.back().x, 1.0f);
    EXPECT_LE(JoystickOutputs::Wrap(o->GetTransform()->LocalEulerAngles().y), 45.5f) << "held at the edge";
}

}  // namespace
}  // namespace Voq::Samples::test
