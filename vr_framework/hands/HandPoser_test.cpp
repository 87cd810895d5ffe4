/*
 * Checks the hand poser, the finger blender, the bone mapping and the tip offset on small
 * hierarchies built in code. The tests set public fields, step frames of a chosen length and
 * compare the resulting angles and positions. Several expected values depend on the poser's
 * defaults: speed 15, a two-second window, wrist position on and joint positions off.
 */
#include "vr_framework/hands/HandPoser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"
#include "vr_framework/hands/HandPoseBlender.h"
#include "vr_framework/hands/HandPoseMarkers.h"

namespace Voq {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Builds the hand and the poses the tests share. MakeHand must run before Index, which reads the
// lists through poser.
class HandPoserTest : public engine::test::EngineFixture {
protected:
    // A hand with a wrist and a three-joint index finger named i0..i2.
    HandPoser* MakeHand() {
        auto* root = engine::GameObject::Create("Hand");
        poser = root->AddComponent<HandPoser>();
        poser->WristJoint = engine::GameObject::Create("wrist", root->GetTransform())->GetTransform();
        Transform* parent = poser->WristJoint.Get();
        // Each joint becomes the parent of the next, so i0, i1 and i2 form a chain under the
        // wrist.
        for (int i = 0; i < 3; ++i) {
            Transform* j = engine::GameObject::Create("i" + std::to_string(i), parent)->GetTransform();
            poser->IndexJoints.emplace_back(j);
            parent = j;
        }
        // The thumb joint is needed for the count: GetTotalJointsCount gives 0 when the thumb list
        // is empty.
        poser->ThumbJoints.emplace_back(engine::GameObject::Create("t0", root->GetTransform())->GetTransform());
        return poser;
    }
    // Index joints carry the same names as the hand's, a 0.03 offset and one bend angle; the other
    // finger lists stay empty and are skipped when the pose is applied.
    static std::shared_ptr<HandPose> Pose(const std::string& name, float degrees, Vector3 wrist) {
        auto p = std::make_shared<HandPose>();
        p->SetName(name);
        p->Joints.WristJoint = {"wrist", wrist, Quaternion::Identity()};
        for (int i = 0; i < 3; ++i)
            p->Joints.IndexJoints.push_back(
                    {"i" + std::to_string(i), Vector3(0, 0.03f, 0), Quaternion::Euler(degrees, 0, 0)});
        return p;
    }
    Transform* Index(int i) { return poser->IndexJoints[static_cast<std::size_t>(i)].Get(); }
    HandPoser* poser = nullptr;
};

TEST_F(HandPoserTest, EasesTowardANewPoseForTwoSecondsAndIgnoresAnAssetOfTheSameName) {
    MakeHand();
    poser->CurrentPose = Pose("Fist", 90, Vector3(0, 0.1f, 0));
    // The factor is 0.02 x 15 = 0.3, so one frame leaves the finger between straight and 90
    // degrees.
    Step(1, 0.02f);
    const float firstAngle = Quaternion::Angle(Index(0)->LocalRotation(), Quaternion::Identity());
    EXPECT_GT(firstAngle, 1.0f);
    EXPECT_LT(firstAngle, 89.0f);
    // 120 frames of 0.02 s make 2.4 s, past the two-second window; by then practically nothing of
    // the 0.7-per-frame remainder is left.
    Step(120, 0.02f);
    EXPECT_NEAR(Quaternion::Angle(Index(0)->LocalRotation(), Quaternion::Euler(90, 0, 0)), 0.0f, 0.1f);
    EXPECT_FALSE(poser->doSingleAnimation);
    // Eased: the wrist moves (UpdateWristPosition), the finger joints keep their positions.
    EXPECT_NEAR(poser->WristJoint->LocalPosition().y, 0.1f, 1e-3f);
    // The pose asks for 0.03 here, which stays unapplied because UpdateJointPositions is off.
    EXPECT_EQ(Index(0)->LocalPosition(), Vector3::Zero());

    poser->CurrentPose = Pose("Fist", 0, Vector3());  // same name: no change noticed
    // Had the change been noticed, five frames would have turned the finger visibly back toward 0
    // degrees.
    Step(5, 0.02f);
    EXPECT_FALSE(poser->doSingleAnimation);
    EXPECT_NEAR(Quaternion::Angle(Index(0)->LocalRotation(), Quaternion::Euler(90, 0, 0)), 0.0f, 0.1f);
    poser->CurrentPose = nullptr;  // clearing is no change either: the hand keeps its joints
    Step(5, 0.02f);
    EXPECT_NEAR(Quaternion::Angle(Index(0)->LocalRotation(), Quaternion::Euler(90, 0, 0)), 0.0f, 0.1f);
}

TEST_F(HandPoserTest, AtOnceTheSwitchesDecideAndUnequalListsMatchByName) {
    MakeHand();
    auto pose = Pose("Open", 30, Vector3(0, 0.2f, 0));
    poser->UpdateHandPose(*pose, false);
    EXPECT_EQ(poser->WristJoint->LocalPosition(), Vector3::Zero());  // at once: only UpdateJointPositions moves
    EXPECT_NEAR(Quaternion::Angle(Index(2)->LocalRotation(), Quaternion::Euler(30, 0, 0)), 0.0f, 0.01f);

    // A frame of exactly 1/15 s makes the eased factor exactly 1: the at-once rules apply.
    poser->CurrentPose = Pose("Other", 60, Vector3(0, 0.2f, 0));
    Step(1, 1.0f / 15.0f);
    EXPECT_EQ(poser->WristJoint->LocalPosition(), Vector3::Zero());

    // The middle name fits no transform. With four transforms against three joints names are
    // compared, so i1 must keep the 60 degrees of the step before while i0 and i2 go to 10.
    std::vector<FingerJoint> three = {{"i0", {}, Quaternion::Euler(10, 0, 0)},
                                      {"nope", {}, Quaternion::Euler(10, 0, 0)},
                                      {"i2", {}, Quaternion::Euler(10, 0, 0)}};
    poser->IndexJoints.emplace_back(engine::GameObject::Create("i3")->GetTransform());  // four against three
    poser->UpdateJoints(three, poser->IndexJoints, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(Index(0)->LocalRotation(), Quaternion::Euler(10, 0, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(Index(1)->LocalRotation(), Quaternion::Euler(60, 0, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(Index(2)->LocalRotation(), Quaternion::Euler(10, 0, 0)), 0.0f, 0.01f);
    // Four index joints, one thumb joint and the wrist.
    EXPECT_EQ(poser->GetTotalJointsCount(), 4 + 1 + 1);
}

// Follows one finger from open to closed, then the grip, which drives the middle, ring and pinky
// values together.
TEST_F(HandPoserTest, BlenderClosesFingersFromTheOpenPose) {
    MakeHand();
    poser->MiddleJoints = {poser->IndexJoints[0]};  // a one-joint middle finger shares i0's name
    auto* blender = poser->GetGameObject()->AddComponent<HandPoseBlender>();
    blender->Pose1 = Pose("Open", 0, Vector3());
    blender->Pose2 = Pose("Closed", 80, Vector3());
    blender->Pose2->Joints.MiddleJoints = {{"i0", {}, Quaternion::Euler(80, 0, 0)}};
    // The blender calls the poser's methods directly, so they take effect even with the poser's
    // own frame update switched off.
    poser->SetEnabled(false);
    Step();
    EXPECT_NEAR(Quaternion::Angle(Index(1)->LocalRotation(), Quaternion::Identity()), 0.0f, 0.01f);
    blender->IndexValue = 1.0f;
    Step();
    EXPECT_NEAR(Quaternion::Angle(Index(1)->LocalRotation(), Quaternion::Euler(80, 0, 0)), 0.0f, 0.01f);
    // Back at 0, the index finger shows Pose1 again, because each frame starts from that pose.
    blender->IndexValue = 0.0f;
    blender->GripValue = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(blender->MiddleValue, 0.5f);
    EXPECT_FLOAT_EQ(blender->PinkyValue, 0.5f);
    // Pose1's index list resets the shared joint to 0 degrees, the index value of 0 leaves it
    // there, and the middle finger then turns it half of 80 degrees.
    EXPECT_NEAR(Quaternion::Angle(Index(0)->LocalRotation(), Quaternion::Identity()), 40.0f, 0.5f);
}

TEST_F(HandPoserTest, TipOffsetBoneMappingAndUniquePoseNames) {
    auto* a = engine::GameObject::Create("a")->GetTransform();
    auto* b = engine::GameObject::Create("b")->GetTransform();
    b->SetPosition(Vector3(0.02f, 0, 0));
    // The tip at 0.02 moves back toward a by the radius: 0.02 - 0.00875 = 0.01125.
    EXPECT_NEAR(HandPoser::GetFingerTipPositionWithOffset({a, b}, 0.00875f).x, 0.01125f, 1e-6f);
    EXPECT_EQ(HandPoser::GetFingerTipPositionWithOffset({}, 0.01f), Vector3::Zero());

    auto* mapping = engine::GameObject::Create("map")->AddComponent<BoneMapping>();
    auto* target = engine::GameObject::Create("target")->GetTransform();
    target->SetRotation(Quaternion::Euler(0, 45, 0));
    auto* dest = engine::GameObject::Create("dest")->GetTransform();
    // At the default weight of 1 a bone that was not a tip would take over the 45 degrees.
    mapping->Fingers.push_back({{target}, {dest}});  // one bone: its tip, left alone
    Step();
    EXPECT_EQ(dest->Rotation(), Quaternion::Identity());

    engine::test::TempDir dir;
    MakeHand();
    poser->ResourcePath = dir.Path().string() + "/";
    // Occupies the name an empty request falls back to, so the first free one is "Pose 0".
    std::ofstream(dir / "Pose.asset") << "x";
    poser->CreateUniquePose("");
    // No asset is written at run time, so the chosen name is read from the notice.
    EXPECT_TRUE(Logs().Contains("\"Pose 0\""));
}

}  // namespace
}  // namespace Voq
