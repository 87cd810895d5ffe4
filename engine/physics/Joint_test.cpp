#include "engine/physics/Joint.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "testing/PhysicsTestScene.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using test::MakeBall;

constexpr float kStep = 0.02f;

class JointTest : public engine::test::EngineFixture {};

// A joint without a constraint that logs its steps and runs a scripted action in them.
class ScriptedJoint final : public Joint {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void()> onStep;

protected:
    void Configure(detail::JointAxis[6]) const override {}
    bool UsesConstraint() const override { return false; }
    void OnPhysicsUpdate(float) override {
        if (log) log->push_back(GetGameObject()->Name());
        if (onStep) std::exchange(onStep, nullptr)();
    }
};

TEST_F(JointTest, FixedJointHoldsTwoBodiesTogether) {
    Rigidbody* top = MakeBall("Top", {0, 5, 0});
    top->SetIsKinematic(true);
    Rigidbody* bottom = MakeBall("Bottom", {0, 4, 0});
    auto* joint = bottom->GetGameObject()->AddComponent<FixedJoint>();
    joint->SetConnectedBody(top);
    Step(100, kStep);
    EXPECT_NEAR(bottom->Position().y, 4.0f, 0.02f) << "held against gravity";

    // Moving the kinematic end carries the other body along.
    for (int i = 0; i < 50; ++i) {
        top->MovePosition(top->Position() + Vector3(0.02f, 0, 0));
        Step(1, kStep);
    }
    EXPECT_NEAR(bottom->Position().x, 1.0f, 0.05f);
    EXPECT_NEAR((bottom->Position() - top->Position()).Magnitude(), 1.0f, 0.05f);
}

TEST_F(JointTest, JointToTheWorldAndBreakForce) {
    Rigidbody* hung = MakeBall("Hung", {0, 3, 0});
    auto* joint = hung->GetGameObject()->AddComponent<FixedJoint>();
    Step(50, kStep);
    EXPECT_NEAR(hung->Position().y, 3.0f, 0.02f);

    // Weight is about 9.81 N; a break force of 5 N cannot hold it.
    Ref<Joint> weak = joint;
    joint->SetBreakForce(5);
    Step(5, kStep);
    EXPECT_FALSE(weak) << "a broken joint is destroyed";
    Step(20, kStep);
    EXPECT_LT(hung->Position().y, 2.8f);
}

TEST_F(JointTest, JointsRemovedOrAddedDuringAStepAreSkippedOrWaitForTheNext) {
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* joint = MakeBall(name, {0, 3, 0})->GetGameObject()->AddComponent<ScriptedJoint>();
        joint->log = &log;
        return joint;
    };
    ScriptedJoint* a = make("A");
    ScriptedJoint* b = make("B");
    make("C");
    ScriptedJoint* d = nullptr;
    a->onStep = [&] {
        Object::DestroyImmediate(b);          // not yet stepped: skipped, never touched once gone
        Object::DestroyImmediate(make("E"));  // added and gone again within the step
        d = make("D");                        // stepped from the next step on
    };
    Step(1, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
    log.clear();
    Step(1, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "D"}));
    // Switched off and on again inside a step: it counts as added, once, and steps again from the next step.
    a->onStep = [&] {
        d->GetGameObject()->SetActive(false);
        d->GetGameObject()->SetActive(true);
    };
    log.clear();
    Step(2, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "A", "C", "D"}));
}

TEST_F(JointTest, HingeTurnsAboutItsAxisWithinLimits) {
    Rigidbody* door = MakeBall("Door", {1, 3, 0});
    door->SetUseGravity(false);
    auto* hinge = door->GetGameObject()->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0, 0});  // hinge line through (0, 3, 0)
    hinge->SetAxis(Vector3::Up());
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30, 0});
    hinge->SetUseMotor(true);
    hinge->SetMotor({90, 100, false});
    Step(100, kStep);
    Vector3 arm = door->Position() - Vector3(0, 3, 0);
    EXPECT_NEAR(arm.Magnitude(), 1.0f, 0.02f) << "stays on the hinge";
    EXPECT_NEAR(arm.y, 0.0f, 0.02f);
    EXPECT_NEAR(std::fabs(hinge->Angle()), 30.0f, 2.0f) << "motor drives it into the limit";
}

TEST_F(JointTest, HingeSpringTurnsTowardsItsTarget) {
    Rigidbody* lid = MakeBall("Lid", {1, 3, 0});
    lid->SetUseGravity(false);
    auto* hinge = lid->GetGameObject()->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis(Vector3::Up());
    hinge->SetUseSpring(true);
    hinge->SetSpring({20, 2, 45});
    Step(400, kStep);
    EXPECT_NEAR(std::fabs(hinge->Angle()), 45.0f, 2.0f);
    EXPECT_NEAR((lid->Position() - Vector3(0, 3, 0)).Magnitude(), 1.0f, 0.02f);
}

TEST_F(JointTest, ConfigurableJointDriveHoldsTargetAndFreeAxesMove) {
    Rigidbody* held = MakeBall("Held", {0, 3, 0});
    auto* joint = held->GetGameObject()->AddComponent<ConfigurableJoint>();
    joint->SetXMotion(ConfigurableJointMotion::Locked);
    joint->SetZMotion(ConfigurableJointMotion::Locked);
    joint->SetYMotion(ConfigurableJointMotion::Limited);
    joint->SetLinearLimit({0.5f, 0, 0});
    Step(100, kStep);
    EXPECT_NEAR(held->Position().y, 2.5f, 0.03f) << "falls to the end of its limited axis";
    EXPECT_NEAR(held->Position().x, 0.0f, 1e-3f);
}

TEST_F(JointTest, ConfigurableDriveSpringsAgainstGravity) {
    Rigidbody* held = MakeBall("Held", {0, 3, 0});
    auto* joint = held->GetGameObject()->AddComponent<ConfigurableJoint>();
    joint->SetYDrive({100, 20, 1e6f});
    for (auto set :
         {&ConfigurableJoint::SetXMotion, &ConfigurableJoint::SetZMotion, &ConfigurableJoint::SetAngularXMotion,
          &ConfigurableJoint::SetAngularYMotion, &ConfigurableJoint::SetAngularZMotion})
        (joint->*set)(ConfigurableJointMotion::Locked);
    Step(200, kStep);
    // Free along y with a spring of 100 N/m: a 1 kg body settles m g / k below its rest point. (Springs stiffer
    // than a step can resolve are capped by Bullet at the stiffest stable value.)
    EXPECT_NEAR(held->Position().y, 3.0f - 9.81f / 100, 0.005f);
}

TEST_F(JointTest, SpringJointPullsTowardsRestLength) {
    Rigidbody* anchor = MakeBall("Anchor", {0, 5, 0});
    anchor->SetIsKinematic(true);
    Rigidbody* bob = MakeBall("Bob", {0, 3, 0});
    bob->SetUseGravity(false);
    auto* spring = bob->GetGameObject()->AddComponent<SpringJoint>();
    spring->SetConnectedBody(anchor);
    spring->SetSpring(50);
    spring->SetDamper(5);
    Step(2, kStep);  // the rest length forms at 2 m
    bob->SetPosition({0, 1, 0});
    Step(300, kStep);
    EXPECT_NEAR(bob->Position().y, 3.0f, 0.1f);
}

}  // namespace
}  // namespace engine
