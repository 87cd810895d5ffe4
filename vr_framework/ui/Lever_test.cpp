/*
 * Drives levers, sliders and hinge dials through simulated frames and checks the values and events
 * they report. Most cases set a local angle or position directly, run a frame and read the result;
 * the held-lever case moves a tracked hand instead. The fixture's log records lever switches in
 * order, 1 for on and 0 for off, and is shared by every lever made through MakeLever.
 */
#include "vr_framework/ui/Lever.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/ui/HingeHelper.h"
#include "vr_framework/ui/Slider.h"

namespace Voq::test {
namespace {

using engine::Vector3;

class PhysicalControlsTest : public GrabRigFixture {
protected:
    // The body is kinematic and has no gravity, so a control stays where the test puts it.
    engine::GameObject* Body(const char* name) {
        auto* o = engine::GameObject::Create(name);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        return o;
    }
    Lever* MakeLever(float low, float high) {
        engine::ConstructionScope scope;
        auto* o = Body("Lever");
        auto* hinge = o->AddComponent<engine::HingeJoint>();
        hinge->SetUseLimits(true);
        hinge->SetLimits({low, high, 0.0f});
        auto* lever = o->AddComponent<Lever>();
        lever->AllowPhysicsForces = false;
        // With forces off, ReturnToCenter would ease the lever towards zero in the physics steps
        // and spoil the angles set by the tests.
        lever->ReturnToCenter = false;
        lever->onLeverUp.AddListener([this] { log.push_back(1); });
        lever->onLeverDown.AddListener([this] { log.push_back(0); });
        return lever;
    }
    std::vector<int> log;
};

TEST_F(PhysicalControlsTest, LeverReadsItsHingeRangeAndSwitchesWithHysteresis) {
    Lever* lever = MakeLever(-45, 45);
    std::vector<float> changes;
    lever->onLeverChange.AddListener([&](float p) { changes.push_back(p); });
    Frames();
    // An untouched lever rests at 0 degrees, the middle of -45..45: 45 / 90 is 50 percent.
    EXPECT_FLOAT_EQ(lever->LeverPercentage, 50.0f);
    Frames();
    EXPECT_EQ(changes.size(), 2u) << "reported every frame, changed or not";
    struct Step {
        float angle;
        bool on;
    };
    // Angles on both sides of each threshold. 42 reads 96.7 and stays off, while 43 reads 97.8 and
    // switches on. On the way back -42 reads 3.3 and stays on, while -43 reads 2.2 and switches
    // off. The 0 and 45 steps show that the state holds in between.
    const Step steps[] = {{42, false}, {43, true},   {0, true},    {44, true}, {45, true},
                          {-42, true}, {-43, false}, {-45, false}, {44, true}};
    for (const Step& s : steps) {
        lever->SetLeverAngle(s.angle);
        Frames();
        EXPECT_EQ(lever->SwitchedOn(), s.on) << s.angle;
    }
    EXPECT_EQ(log, (std::vector<int>{1, 0, 1}));  // on at 43 (97.8 + 1.25 > 99), off below 2.25 %
    // The clamp uses the lever's own MaximumXRotation, 45 by default, and not the hinge limits.
    lever->SetLeverAngle(80);
    EXPECT_NEAR(lever->GetTransform()->LocalEulerAngles().x, 45.0f, 1e-3f) << "clamped to its bounds";
}

TEST_F(PhysicalControlsTest, LeverWithoutARangeReadsZeroAndAnAngularJointUsesItsAngles) {
    Lever* flat = MakeLever(10, 10);
    Lever* configured = nullptr;
    {
        engine::ConstructionScope scope;
        auto* o = Body("Configured");
        auto* joint = o->AddComponent<engine::ConfigurableJoint>();
        joint->SetLowAngularXLimit({-30, 0, 0});
        joint->SetHighAngularXLimit({30, 0, 0});
        joint->SetLinearLimit({0.0f, 0, 0});  // a lever has no travel: its range is the angle's
        configured = o->AddComponent<Lever>();
        configured->AllowPhysicsForces = false;
        configured->ReturnToCenter = false;
    }
    Frames(2);
    EXPECT_EQ(flat->LeverPercentage, 0.0f) << "equal limits: no division by zero";
    // 0 percent is also below the switch-off threshold, but a lever that is not on has nothing to
    // switch off.
    EXPECT_FALSE(flat->SwitchedOn());
    EXPECT_FLOAT_EQ(configured->LeverPercentage, 50.0f);
    // Within -30..30, an angle of -15 lies 15 of 60 degrees from the low end, which is 25 percent.
    configured->SetLeverAngle(-15);
    Frames();
    EXPECT_FLOAT_EQ(configured->LeverPercentage, 25.0f);
}

TEST_F(PhysicalControlsTest, AHeldLeverTurnsTowardsTheHand) {
    ConnectRig();
    Grabber* hand = MakeHand(ControllerHand::Right, Vector3(0, 0.5f, 0.3f), 0.05f);
    Lever* lever = nullptr;
    {
        engine::ConstructionScope scope;
        lever = MakeLever(-45, 45);
        // Without smoothing the lever takes the full rotation in one physics step, so a few frames
        // are enough to compare angles.
        lever->UseSmoothLook = false;
        auto* handle = lever->GetGameObject()->AddComponent<engine::BoxCollider>();
        handle->SetCenter(Vector3(0, 0.5f, 0.3f));
        handle->SetSize(Vector3(0.05f, 0.05f, 0.05f));
        // Has to be attached before Lever::OnStarted looks for it; otherwise the lever never
        // counts as held.
        auto* grab = lever->GetGameObject()->AddComponent<Grabbable>();
        grab->GrabPhysics = GrabPhysics::None;
    }
    Frames();
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(2);
    ASSERT_TRUE(hand->HoldingItem());
    // The hand swings forward about the pivot: the lever follows the change, keeping the grab offset.
    const float start = std::atan2(0.3f, 0.5f) * engine::Mathf::Rad2Deg;  // the handle's angle from straight up
    const float swing = (start + 20.0f) * engine::Mathf::Deg2Rad;
    // 0.5831 is the handle's distance from the pivot, the root of 0.5² + 0.3². The hand therefore
    // moves along the handle's own arc, from about 31 to 51 degrees from straight up.
    SetPose(ControllerHand::Right, Vector3(0, std::cos(swing), std::sin(swing)) * 0.5831f);
    Frames(3);
    float x = lever->GetTransform()->LocalEulerAngles().x;
    if (x > 180.0f) x -= 360.0f;
    EXPECT_NEAR(x, 20.0f, 1.0f);
    // The tolerance leaves room for OnFrame rounding to whole degrees: one degree of this 90
    // degree range is 1.1 percent.
    EXPECT_NEAR(lever->LeverPercentage, (20.0f + 45.0f) / 90.0f * 100.0f, 1.5f);
}

TEST_F(PhysicalControlsTest, SliderReadsWholePercentagesAndAZeroRangeReadsZero) {
    auto* o = Body("Slider");
    auto* slider = o->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onSliderChange.AddListener([&](float p) { seen.push_back(p); });
    Frames();
    // The slider has no joint, so the default range of -0.15..0.15 applies. 0.075 gives 0.224 /
    // 0.3, or 74.7, which rounds up to 75. The second 0.0 repeats a value and must raise nothing.
    const float expected[][2] = {{-0.15f, 0}, {0.15f, 100}, {0.0f, 50}, {0.0f, 50}, {0.075f, 75}};
    for (const auto& e : expected) {
        o->GetTransform()->SetLocalPosition(Vector3(e[0], 0, 0));
        Frames();
        EXPECT_EQ(slider->SlidePercentage(), e[1]) << e[0];
    }
    // The leading 50 comes from the first frame, run before the loop with the slider at 0.
    EXPECT_EQ(seen, (std::vector<float>{50, 0, 100, 50, 75})) << "raised on changes only";

    Slider* still = nullptr;
    {
        engine::ConstructionScope scope;
        auto* j = Body("NoTravel");
        j->AddComponent<engine::ConfigurableJoint>()->SetLinearLimit({0.0f, 0, 0});
        still = j->AddComponent<Slider>();
    }
    still->GetTransform()->SetLocalPosition(Vector3(0.1f, 0, 0));
    Frames();
    EXPECT_EQ(still->SlidePercentage(), 0.0f) << "a joint without travel: no division by zero";
}

TEST_F(PhysicalControlsTest, HingeSnapsToWholeStepsAndWrapsAtAFullTurn) {
    auto* o = Body("Hinge");
    auto* graphic = engine::GameObject::Create("Dial", o->GetTransform());
    auto* hinge = o->AddComponent<HingeHelper>();
    hinge->SnapToDegrees = true;
    hinge->SnapGraphics = graphic->GetTransform();
    std::vector<float> snaps;
    hinge->onHingeSnapChange.AddListener([&](float d) { snaps.push_back(d); });
    // The expected snaps are multiples of 5: 12.4 is nearer to 10 and 13 nearer to 15. The last
    // angle also snaps to 0, so four angles give three events.
    const float angles[] = {12.4f, 13.0f, 357.6f, 2.0f};
    for (float a : angles) {
        o->GetTransform()->SetLocalEulerAngles(Vector3(0, a, 0));
        Frames();
    }
    EXPECT_EQ(snaps, (std::vector<float>{10, 15, 0})) << "357.6 snaps to 0 (a full turn), 2 stays at 0";
    EXPECT_NEAR(graphic->GetTransform()->LocalEulerAngles().y, 0.0f, 1e-3f);
    hinge->SnapDegrees = 0.0f;
    o->GetTransform()->SetLocalEulerAngles(Vector3(0, 33, 0));
    Frames();
    // Stops the test here if no event was raised, because back() on an empty vector is undefined.
    ASSERT_FALSE(snaps.empty());
    EXPECT_NEAR(snaps.back(), 33.0f, 1e-3f) << "no step to snap to: the angle itself";
}

}  // namespace
}  // namespace Voq::test
