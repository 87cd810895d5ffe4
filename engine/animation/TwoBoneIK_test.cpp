/*
 * Poses a small three-transform arm, solves it, and checks where the end and the elbow land. Solve
 * starts from the pose it finds, so the tests that loop over targets or hints restore the arm
 * before each call, while the weight test deliberately carries on from the previous result. Bone
 * lengths are measured from world positions, which would reveal any stretching.
 */
#include "engine/animation/TwoBoneIK.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

// An arm along +x from the origin: upper 0.3 m, lower 0.25 m, the elbow bent slightly back (-z).
class TwoBoneIKTest : public test::EngineFixture {
protected:
    TwoBoneIKTest() {
        upper = GameObject::Create("Upper")->GetTransform();
        middle = GameObject::Create("Middle", upper)->GetTransform();
        end = GameObject::Create("End", middle)->GetTransform();
        // The two z offsets cancel, so the end rests on the x axis at 0.55 while the elbow is 0.02
        // behind it. That small bend fixes the plane in which Solve folds the arm.
        middle->SetLocalPosition({0.3f, 0, bend});
        end->SetLocalPosition({0.25f, 0, -bend});
    }
    float UpperLength() const { return Vector3::Distance(upper->Position(), middle->Position()); }
    float LowerLength() const { return Vector3::Distance(middle->Position(), end->Position()); }

    float bend = -0.02f;
    Transform* upper = nullptr;
    Transform* middle = nullptr;
    Transform* end = nullptr;
};

TEST_F(TwoBoneIKTest, TheEndReachesATargetWithinReachAndTheElbowKeepsItsSide) {
    const float lengths = UpperLength() + LowerLength();
    // Targets in the arm's plane of motion (z = 0), each solved from the rest pose as the animator does.
    for (Vector3 target : {Vector3(0.3f, 0.2f, 0), Vector3(0.1f, -0.3f, 0), Vector3(0.45f, 0, 0),
                           Vector3(0.2f, 0.3f, 0), Vector3(0, 0.35f, 0)}) {
        // Without this reset each target would start from the last solution, and errors or a
        // flipped elbow could carry over.
        upper->SetRotation(Quaternion::Identity());
        middle->SetLocalRotation(Quaternion::Identity());
        TwoBoneIK::Solve(*upper, *middle, *end, target, 1.0f);
        EXPECT_LT(Vector3::Distance(end->Position(), target), 1e-3f) << target.x << "," << target.y;
        EXPECT_NEAR(UpperLength() + LowerLength(), lengths, 1e-4f) << "bones keep their lengths";
        EXPECT_LT(middle->Position().z, -0.01f) << "the elbow stays behind the arm";
    }
}

TEST_F(TwoBoneIKTest, ATargetOutOfReachStretchesTheArmTowardItAndWeightsBlend) {
    // The target is 2 m away and the arm about 0.55 m long, so Solve limits the reach to just
    // under the summed lengths.
    TwoBoneIK::Solve(*upper, *middle, *end, Vector3(0, 2, 0), 1.0f);
    const Vector3 dir = end->Position().Normalized();
    EXPECT_GT(dir.y, 0.999f) << "the arm points at the far target";
    EXPECT_NEAR(end->Position().Magnitude(), UpperLength() + LowerLength(), 1e-3f) << "as straight as it goes";

    const Vector3 before = end->Position();
    const Vector3 target(0.2f, 0, 0.3f);
    // Half weight moves the goal, not the joint angles: the end must land midway on the straight
    // line from before to target.
    TwoBoneIK::Solve(*upper, *middle, *end, target, 0.5f);
    EXPECT_LT(Vector3::Distance(end->Position(), Vector3::Lerp(before, target, 0.5f)), 1e-3f) << "half weight, half way";
    const Vector3 held = end->Position();
    TwoBoneIK::Solve(*upper, *middle, *end, target, 0.0f);
    // Exact equality holds because Solve returns at zero weight before it touches a transform.
    EXPECT_EQ(end->Position(), held) << "no weight, no change";
}

TEST_F(TwoBoneIKTest, AStraightChainBendsTowardItsHint) {
    for (Vector3 hint : {Vector3(0, 0, 1), Vector3(0, 0, -1), Vector3(0, 1, 0)}) {
        upper->SetRotation(Quaternion::Identity());
        // Removes the fixture's bend, leaving no plane of its own for the chain to fold in; only
        // the hint can decide the side.
        middle->SetLocalPosition({0.3f, 0, 0});
        middle->SetLocalRotation(Quaternion::Identity());
        end->SetLocalPosition({0.25f, 0, 0});
        TwoBoneIK::Solve(*upper, *middle, *end, Vector3(0.35f, 0, 0), 1.0f, hint);
        EXPECT_LT(Vector3::Distance(end->Position(), Vector3(0.35f, 0, 0)), 1e-3f);
        // With sides 0.3 and 0.25 and a reach of 0.35 the elbow stands about 0.21 m off the line,
        // so 0.1 clearly separates the right side from the wrong one.
        EXPECT_GT(Vector3::Dot(middle->Position(), hint), 0.1f) << hint.x << "," << hint.y << "," << hint.z;
    }
}

TEST_F(TwoBoneIKTest, OrientTurnsTheEndBoneByItsWeight) {
    const Quaternion goal = Quaternion::Euler(0, 90, 0);
    // The end starts unrotated, so half of the 90 degree turn leaves 45 to go.
    TwoBoneIK::Orient(*end, goal, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(end->Rotation(), goal), 45.0f, 0.1f);
    TwoBoneIK::Orient(*end, goal, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(end->Rotation(), goal), 0.0f, 0.1f);
}

}  // namespace
}  // namespace engine
