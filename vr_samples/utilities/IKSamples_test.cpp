/*
 * Checks two IK components on a figure built from bare transforms, by stepping the engine and
 * comparing bone positions, scales and animator weights. MakeFigure supplies the skeleton and its
 * animator, and leaves the eye transform in the fixture; Point supplies free-standing targets.
 * Each test adds the component, sets its targets before the first step, and then reads the bones
 * after the animator has solved them. Targets for the limbs must lie within reach, or the close
 * distance checks could not hold.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "testing/EngineFixture.h"
#include "vr_samples/utilities/CharacterIK.h"
#include "vr_samples/utilities/IKDummy.h"

namespace Voq::Samples::test {
namespace {

using engine::AvatarIKGoal;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Transform;
using engine::Vector3;

// A box figure facing +z at the origin: hips, head (with an eye), shoulders, arms and legs with a slight bend.
class IKSamplesTest : public engine::test::EngineFixture {
protected:
    // Besides creating the transform, this records it in the list that MakeFigure later hands to
    // the animator, so a bone made any other way would be unknown to it.
    Transform* Bone(const char* name, Transform* parent, Vector3 local, HumanBodyBones bone) {
        Transform* t = GameObject::Create(name, parent)->GetTransform();
        t->SetLocalPosition(local);
        bones.push_back({bone, t});
        return t;
    }
    // Clearing the list first keeps bones of an earlier figure out of the new animator. The eye is
    // a plain child of the head and is not registered as a human bone.
    engine::Animator* MakeFigure(const char* name, Vector3 at) {
        bones.clear();
        GameObject* root = GameObject::Create(name);
        root->GetTransform()->SetPosition(at);
        Transform* hips = Bone("Hips", root->GetTransform(), {0, 1, 0}, HumanBodyBones::Hips);
        Transform* head = Bone("Head", hips, {0, 0.65f, 0}, HumanBodyBones::Head);
        eye = GameObject::Create("Eye", head)->GetTransform();
        eye->SetLocalPosition({0, 0.05f, 0.08f});
        // The left side has negative x. Elbows sit 0.02 behind the limb's line and knees 0.02 in
        // front of it, which gives each limb a definite direction to bend in.
        for (float side : {-1.0f, 1.0f}) {
            const bool left = side < 0;
            Transform* shoulder = Bone("Shoulder", hips, {0.1f * side, 0.45f, 0},
                                       left ? HumanBodyBones::LeftShoulder : HumanBodyBones::RightShoulder);
            Transform* arm = Bone("UpperArm", shoulder, {0.1f * side, 0, 0},
                                  left ? HumanBodyBones::LeftUpperArm : HumanBodyBones::RightUpperArm);
            Transform* fore = Bone("LowerArm", arm, {0, -0.28f, -0.02f},
                                   left ? HumanBodyBones::LeftLowerArm : HumanBodyBones::RightLowerArm);
            Bone("Hand", fore, {0, -0.25f, 0.02f}, left ? HumanBodyBones::LeftHand : HumanBodyBones::RightHand);
            Transform* thigh = Bone("UpperLeg", hips, {0.1f * side, -0.05f, 0},
                                    left ? HumanBodyBones::LeftUpperLeg : HumanBodyBones::RightUpperLeg);
            Transform* shin = Bone("LowerLeg", thigh, {0, -0.45f, 0.02f},
                                   left ? HumanBodyBones::LeftLowerLeg : HumanBodyBones::RightLowerLeg);
            Bone("Foot", shin, {0, -0.45f, -0.02f}, left ? HumanBodyBones::LeftFoot : HumanBodyBones::RightFoot);
        }
        // The animator receives its bones only after the whole hierarchy is in place.
        auto* animator = root->AddComponent<engine::Animator>();
        animator->SetHumanBones(bones);
        return animator;
    }
    static Transform* Point(const char* name, Vector3 at) {
        Transform* t = GameObject::Create(name)->GetTransform();
        t->SetPosition(at);
        return t;
    }

    std::vector<engine::HumanBone> bones;
    // Belongs to the figure made last; a second MakeFigure call overwrites it.
    Transform* eye = nullptr;
};

TEST_F(IKSamplesTest, CharacterIKReachesForTheControllersStandsOnTheFeetAndHidesItsHead) {
    engine::Animator* animator = MakeFigure("Avatar", Vector3::Zero());
    auto* ik = animator->GetGameObject()->AddComponent<CharacterIK>();
    // The right upper arm starts at (0.2, 1.45, 0), about 0.41 from this target, and the arm is
    // about 0.53 long, so the hand can reach it.
    ik->FollowRightController = Point("Right", {0.35f, 1.3f, 0.35f});
    ik->FollowLeftController = Point("Left", {-0.3f, 1.1f, 0.3f});
    ik->FollowHead = Point("Head", {0, 1.7f, 1});
    ik->FollowLeftFoot = Point("LeftFoot", {-0.15f, 0.5f, 0.1f});
    ik->FollowRightFoot = Point("RightFoot", {0.15f, 0.5f, -0.05f});
    ik->FootYPosition = 0.1f;
    ik->HideLeftHand = true;
    Step(2);
    Transform* right = animator->GetBoneTransform(HumanBodyBones::RightHand);
    EXPECT_LT(Vector3::Distance(right->Position(), ik->FollowRightController->Position()), 1e-3f);
    // The left hand is hidden by scaling it to zero, but that does not move the bone's own origin,
    // so its position can still be checked.
    EXPECT_LT(Vector3::Distance(animator->GetBoneTransform(HumanBodyBones::LeftHand)->Position(),
                                ik->FollowLeftController->Position()),
              1e-3f);
    // The follow point is at height 0.5, yet the foot is expected at 0.1: x and z come from the
    // point and y from FootYPosition.
    EXPECT_LT(Vector3::Distance(animator->GetBoneTransform(HumanBodyBones::RightFoot)->Position(),
                                Vector3(0.15f, 0.1f, -0.05f)),
              1e-3f)
            << "the feet stand at the follow points, at the authored height";
    EXPECT_EQ(animator->GetLookAtWeight(), 1.0f);
    // The test has not set HideHead up to here, so this also shows that the head is hidden by
    // default.
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head)->LocalScale(), Vector3::Zero());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand)->LocalScale(), Vector3::Zero());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand)->LocalScale(), Vector3::One());

    ik->HideHead = false;
    // Hiding the arm shrinks it from the shoulder, to a tiny scale that is not quite zero, unlike
    // the head and hand above.
    ik->HideRightArm = true;
    ik->IKActive = false;  // hands and head let go; the feet keep what they had
    Step(1);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head)->LocalScale(), Vector3::One());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightShoulder)->LocalScale(), Vector3(0.0001f, 0.0001f, 0.0001f));
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_EQ(animator->GetLookAtWeight(), 0.0f);
    // IKActive governs the hands and the gaze only; the foot weight stays at 1 until IKFeetActive
    // is turned off below.
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1.0f);
    ik->IKActive = true;
    ik->IKFeetActive = false;
    Step(1);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.0f);
}

TEST_F(IKSamplesTest, IKDummyFacesTheCameraAndPutsThePlayersHandsAtItsEyes) {
    Transform* camera = Point("Camera", {0, 1.6f, 0});
    // The dummy asks for the main camera once, at its start, so the tag and the camera component
    // must be there before the first step.
    camera->GetGameObject()->SetTag("MainCamera");
    camera->GetGameObject()->AddComponent<engine::Camera>();
    Transform* player = Point("Player", Vector3::Zero());
    Transform* head = Point("PlayerHead", {0, 1.6f, 0});
    Transform* leftHand = Point("PlayerLeft", {-0.2f, 1.2f, 0.3f});
    Transform* rightHand = Point("PlayerRight", {0.25f, 1.4f, 0.35f});
    // Decoys under the names the dummy looks for when it has no player: an authored player keeps its own.
    Point("CenterEyeAnchor", {5, 5, 5});
    Point("RightControllerAnchor", {5, 5, 5});
    engine::Animator* animator = MakeFigure("Dummy", {1, 0, 2});
    auto* dummy = animator->GetGameObject()->AddComponent<IKDummy>();
    dummy->ThisEyeBone = eye;
    dummy->PlayerTransform = player;
    dummy->HeadFollow = head;
    dummy->LeftHandFollow = leftHand;
    dummy->RightHandFollow = rightHand;
    // The player's hands are measured from the floor but applied from the eye. Taking off the head
    // height of 1.6 turns the right hand's y of 1.4 into -0.2, just below the eye.
    dummy->RightHandsOffset = Vector3(0, -1.6f, 0);
    dummy->LeftHandsOffset = Vector3(0, -1.6f, 0);
    Step(3);
    EXPECT_EQ(dummy->HeadFollow.Get(), head);
    EXPECT_EQ(dummy->RightHandFollow.Get(), rightHand);

    Transform* self = animator->GetTransform();
    // From (1, 0, 2) the camera lies toward (-1, 1.6, -2). Dropping the height leaves (-1, 0, -2),
    // the direction that the upright figure should face.
    const Vector3 toCamera = camera->Position() - self->Position();
    EXPECT_GT(Vector3::Dot(self->Forward(), Vector3(toCamera.x, 0, toCamera.z).Normalized()), 0.999f)
            << "it turns about its up axis to face the camera";
    EXPECT_NEAR(self->EulerAngles().x, 0.0f, 1e-3f);
    // The right hand sits where the player's is relative to the player, taken from the eye (plus the offset).
    const Vector3 expected = eye->TransformPoint(rightHand->Position() - player->Position() + dummy->RightHandsOffset);
    EXPECT_LT(Vector3::Distance(animator->GetBoneTransform(HumanBodyBones::RightHand)->Position(), expected), 0.02f);
    EXPECT_TRUE(self->Find("leftDummy") && self->Find("rightHandDummy") && self->Find("lookatDummy"));
    EXPECT_TRUE(player->Find("leftHandOnPlayer") && player->Find("rightHandOnPlayer"));

    rightHand->SetPosition(rightHand->Position() + Vector3(0, 0.15f, 0));
    // The new hand position has to be stored by a late frame and then used by an IK pass, hence
    // more than one step.
    Step(2);
    const Vector3 raised = eye->TransformPoint(rightHand->Position() - player->Position() + dummy->RightHandsOffset);
    EXPECT_LT(Vector3::Distance(animator->GetBoneTransform(HumanBodyBones::RightHand)->Position(), raised), 0.02f)
            << "it follows the player's hand";
}

TEST_F(IKSamplesTest, IKDummyWithoutAPlayerFindsTheRigByTagAndNames) {
    GameObject* rig = GameObject::Create("Rig");
    // The player is found by this tag; the object's name plays no part.
    rig->SetTag("Player");
    Transform* head = Point("CenterEyeAnchor", {0, 1.6f, 0});
    Transform* left = Point("LeftControllerAnchor", {-0.2f, 1.2f, 0.3f});
    Transform* right = Point("RightControllerAnchor", {0.2f, 1.2f, 0.3f});
    // No field is set, so every reference checked below must come from the component's own
    // startup, for which one step is enough.
    auto* dummy = MakeFigure("Dummy", {0, 0, 2})->GetGameObject()->AddComponent<IKDummy>();
    Step(1);
    EXPECT_EQ(dummy->PlayerTransform.Get(), rig->GetTransform());
    EXPECT_EQ(dummy->HeadFollow.Get(), head);
    EXPECT_EQ(dummy->LeftHandFollow.Get(), left);
    EXPECT_EQ(dummy->RightHandFollow.Get(), right);
}

}  // namespace
}  // namespace Voq::Samples::test
