/*
 * Runs the search on a jointed test hand whose open pose is straight and whose closed pose bends
 * each joint by 90 degrees. A small box at the index fingertip is the only obstacle used, so the
 * index finger should stop while the others close. The cases cover the search itself, what counts
 * as a touch, and the timed and continuous modes.
 */
#include "vr_framework/hands/AutoPoser.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "testing/EngineFixture.h"
#include "vr_framework/hands/HandTestRig.h"

namespace Voq::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

class AutoPoserTest : public engine::test::EngineFixture {
protected:
    AutoPoserTest() {
        poser = MakePosedHand("Hand");
        poser->SetEnabled(false);  // the search alone shapes the hand here
        auto_ = poser->GetGameObject()->AddComponent<AutoPoser>();
        auto_->OpenHandPose = MakeHandPose("Open", 0);
        auto_->ClosedHandPose = MakeHandPose("Closed", 90);
        // Lets the auto poser start, which is when it finds the poser on its own object; a search
        // before that would return null.
        Step();
    }
    /// A 1 cm box on the index finger's straight tip (the tip sphere's centre is 8.75 mm back from it).
    engine::BoxCollider* BoxAtIndexTip() {
        auto* o = engine::GameObject::Create("Obstacle");
        // The box reaches 5 mm back from the tip and the sphere ends at the tip, so they overlap
        // before any curling.
        o->GetTransform()->SetPosition(Vector3(FingerX(1), 0, 2 * kJointLength));
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(0.01f, 0.01f, 0.01f));
        return box;
    }
    float Bend(int finger, int joint) {
        return Quaternion::Angle(FingerList(*poser, finger)[static_cast<std::size_t>(joint)]->LocalRotation(),
                                 Quaternion::Identity());
    }
    // The cast is needed because FingerList is given a mutable pose; the pose is only read.
    static float Bend(const HandPoseDefinition& pose, int finger, int joint) {
        return Quaternion::Angle(
                FingerList(const_cast<HandPoseDefinition&>(pose), finger)[static_cast<std::size_t>(joint)]
                        .LocalRotation,
                Quaternion::Identity());
    }
    HandPoser* poser = nullptr;
    AutoPoser* auto_ = nullptr;
};

TEST_F(AutoPoserTest, WithNothingNearEveryFingerCurlsToTheClosedPoseAndTheHandIsLeftAsItWas) {
    // This bend differs from both the open and the closed pose, so a search that failed to restore
    // the hand would show.
    FingerList(*poser, 2)[1]->SetLocalRotation(Quaternion::Euler(0, 20, 0));  // the hand as it was
    const HandPoseDefinition before = poser->GetHandPoseDefinition();
    const HandPoseDefinition* found = auto_->GetAutoPose();
    ASSERT_NE(found, nullptr);
    // The joints are closed after about 90 steps, but only touches end a search early, so it runs
    // to the limit.
    EXPECT_EQ(auto_->StepCount(), AutoPoser::kMaxSteps);
    EXPECT_FALSE(auto_->CollisionDetected());
    for (int f = 0; f < 5; ++f)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(Bend(*found, f, j), 90.0f, 0.01f) << f << "/" << j;
    const HandPoseDefinition after = poser->GetHandPoseDefinition();
    for (int f = 0; f < 5; ++f)
        for (int j = 0; j < 3; ++j) {
            // Compared exactly: restoring writes the saved values back, with no rounding to allow
            // for.
            EXPECT_EQ(FingerList(const_cast<HandPoseDefinition&>(after), f)[j].LocalRotation,
                      FingerList(const_cast<HandPoseDefinition&>(before), f)[j].LocalRotation);
            EXPECT_EQ(FingerList(const_cast<HandPoseDefinition&>(after), f)[j].LocalPosition,
                      FingerList(const_cast<HandPoseDefinition&>(before), f)[j].LocalPosition);
        }
}

TEST_F(AutoPoserTest, AFingerTouchingAtTheOpenPoseStopsAfterItsFirstStepWhileTheOthersCurlOn) {
    BoxAtIndexTip();
    auto_->UpdateAutoPose(false);
    EXPECT_TRUE(auto_->IndexHit());
    EXPECT_FALSE(auto_->MiddleHit());
    EXPECT_FALSE(auto_->ThumbHit());
    // One step turns a joint by at most one degree; the extra 0.001 is for rounding.
    for (int j = 0; j < 3; ++j) EXPECT_LE(Bend(1, j), 1.001f);
    EXPECT_NEAR(Bend(2, 2), 90.0f, 0.01f);
    // The pose was applied without easing, so the hand already matches the published result.
    EXPECT_NEAR(Bend(auto_->CollisionPose(), 1, 0), Bend(1, 0), 1e-4f);
}

TEST_F(AutoPoserTest, TriggersAndLayersOutsideTheMaskAreNotTouched) {
    struct Case {
        const char* name;
        bool trigger;
        int layer;
        int mask;
        bool touches;
    };
    const Case cases[] = {{"solid", false, 0, engine::Physics::AllLayers, true},
                          {"trigger", true, 0, engine::Physics::AllLayers, false},
                          {"outside the mask", false, 9, ~(1 << 9), false},
                          {"inside the mask", false, 9, 1 << 9, true}};
    for (const Case& c : cases) {
        engine::BoxCollider* box = BoxAtIndexTip();
        box->SetIsTrigger(c.trigger);
        box->GetGameObject()->SetLayer(c.layer);
        auto_->CollisionLayerMask = c.mask;
        ASSERT_NE(auto_->GetAutoPose(), nullptr);
        EXPECT_EQ(auto_->IndexHit(), c.touches) << c.name;
        // Removed at once, so that the next case finds only its own box at the fingertip.
        engine::Object::DestroyImmediate(box->GetGameObject());
    }
}

TEST_F(AutoPoserTest, OnceSearchesForAFifthOfASecondAndContinuousPosingWaitsInTheIdlePose) {
    auto_->IdleHandPose = MakeHandPose("Idle", 30);
    auto_->UpdateAutoPoseOnce();
    EXPECT_TRUE(auto_->UpdateContinuously);
    // 0.15 seconds have passed here and 0.25 after the next two steps, on either side of the 0.2
    // second limit.
    Step(3, 0.05f);
    EXPECT_TRUE(auto_->UpdateContinuously);
    Step(2, 0.05f);
    EXPECT_FALSE(auto_->UpdateContinuously);

    // Nothing within reach: the hand eases toward the idle pose. A touch: it wraps around the object.
    auto_->UpdateContinuously = true;
    Step(20, 0.05f);
    EXPECT_NEAR(Bend(2, 0), 30.0f, 0.5f);
    BoxAtIndexTip();
    // The first of these frames only notices the box; the later ones ease the hand into the found
    // pose.
    Step(20, 0.05f);
    EXPECT_TRUE(auto_->IndexHit());
    EXPECT_FALSE(auto_->MiddleHit());
    EXPECT_FALSE(auto_->ThumbHit());
    // The other fingers meet nothing, so the search still uses all its steps after the index
    // finger has stopped.
    EXPECT_EQ(auto_->StepCount(), 300);
    EXPECT_NEAR(Bend(auto_->CollisionPose(), 2, 0), 90.0f, 0.5f);
    EXPECT_NEAR(Bend(2, 0), 90.0f, 0.5f);

    auto_->OpenHandPose = nullptr;
    EXPECT_EQ(auto_->GetAutoPose(), nullptr);
}

}  // namespace
}  // namespace Voq::test
