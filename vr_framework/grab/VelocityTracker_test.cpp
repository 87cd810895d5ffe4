/*
 * Moves and turns a hand by known amounts per step and checks the velocities that come out. The
 * averages cover three entries, so the tests run enough steps to push out whatever was recorded
 * before the motion under test.
 */
#include "vr_framework/grab/VelocityTracker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "vr_framework/grab/GrabTestRig.h"

namespace Voq::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

class VelocityTrackerTest : public GrabRigFixture {
protected:
    VelocityTracker* Tracker(VelocityTrackingType type) {
        auto* o = engine::GameObject::Create("Hand");
        auto* t = o->AddComponent<VelocityTracker>();
        t->trackingType = type;
        t->controllerHand = ControllerHand::Right;
        return t;
    }
};

TEST_F(VelocityTrackerTest, AveragesTheLastThreeStepsAndStartsFromTheHandNotTheOrigin) {
    VelocityTracker* t = Tracker(VelocityTrackingType::PerFrame);
    t->GetTransform()->SetPosition(Vector3(5, 1, 0));
    EXPECT_EQ(t->GetAveragedVelocity(), Vector3::Zero());  // no history: nothing to throw with
    // Each pass steps first and moves afterwards, so the first step records zero and the next five
    // record 2 * kDt / kDt = 2. The last three entries are therefore all 2; measuring from the
    // origin would have put the jump to x = 5 in the history.
    for (int i = 0; i < 6; ++i) {
        Frames();
        t->GetTransform()->SetPosition(t->GetTransform()->Position() + Vector3(2 * kDt, 0, 0));
    }
    EXPECT_NEAR(t->GetAveragedVelocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(t->GetAveragedVelocity().y, 0.0f, 1e-3f);
}

TEST_F(VelocityTrackerTest, DeviceModeUsesTheControllerUnlessItReportsZero) {
    ConnectRig();
    VelocityTracker* t = Tracker(VelocityTrackingType::Device);
    Frames();
    SetVelocity(ControllerHand::Right, Vector3(0, 0, 3));
    // Four steps fill the window of three with the new reading.
    Frames(4);
    EXPECT_NEAR(t->GetAveragedVelocity().z, 3.0f, 1e-4f);
    SetVelocity(ControllerHand::Right, Vector3::Zero());
    for (int i = 0; i < 4; ++i) {
        // With a zero controller reading the transform counts: kDt per step gives a speed of 1.
        t->GetTransform()->SetPosition(t->GetTransform()->Position() + Vector3(kDt, 0, 0));
        Frames();
    }
    EXPECT_NEAR(t->GetAveragedVelocity().x, 1.0f, 1e-3f);

    // A turned tracking space turns the controller's velocity with it.
    auto* space = engine::GameObject::Create("TrackingSpace");
    space->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // Created after the space, because a tracker looks the space up by name when it starts.
    VelocityTracker* turned = Tracker(VelocityTrackingType::Device);
    Frames();
    SetVelocity(ControllerHand::Right, Vector3(0, 0, 1));
    Frames();
    EXPECT_NEAR(turned->GetVelocity().x, 1.0f, 1e-4f);
}

TEST_F(VelocityTrackerTest, AQuaternionThatChangedSignIsASmallTurnNotAFullOne) {
    float angle = 0.0f;
    Vector3 axis;
    const Quaternion small = Quaternion::AngleAxis(10, Vector3::Up());
    VelocityTracker::ShortestAngleAxis(Quaternion(-small.x, -small.y, -small.z, -small.w), angle, axis);
    // The same turn can be written as a negative angle or as a flipped axis, so both are compared
    // by magnitude.
    EXPECT_NEAR(std::fabs(angle), 10.0f * engine::Mathf::Deg2Rad, 1e-4f);
    EXPECT_NEAR(std::fabs(axis.y), 1.0f, 1e-4f);

    VelocityTracker* t = Tracker(VelocityTrackingType::PerFrame);
    Frames();
    // Turning 1 degree a step about y, written with alternating signs.
    for (int i = 1; i <= 4; ++i) {
        Quaternion q = Quaternion::AngleAxis(static_cast<float>(i), Vector3::Up());
        // Neighbouring rotations now differ in sign, so an unwrapped step would read as 359
        // degrees instead of 1.
        if (i % 2 == 0) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        t->GetTransform()->SetRotation(q);
        Frames();
    }
    EXPECT_NEAR(t->GetAveragedAngularVelocity().y, engine::Mathf::Deg2Rad / kDt, 1e-2f);
}

}  // namespace
}  // namespace Voq::test
