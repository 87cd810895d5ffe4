/*
 * Drives a hand rig with simulated controller input, steps the engine a set number of frames and
 * checks which posing back end is active and how far the fingers bend. The fixture builds the
 * grabber, the posed model and the controller, and its helpers place items of a chosen pose type
 * within reach. A full grip grabs such an item and a zero grip lets it go. Separate tests cover
 * the sample controller, a hand under an anchor, and the packaged open and closed poses.
 */
#include "vr_framework/hands/HandController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/hands/AutoPoser.h"
#include "vr_framework/hands/HandPoseBlender.h"
#include "vr_framework/hands/HandPoseMarkers.h"
#include "vr_framework/hands/HandTestRig.h"
#include "vr_framework/hands/SampleHandController.h"

namespace Voq::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
constexpr auto R = ControllerHand::Right;

// Each test calls its own setup, because some need a different hand or must add parts before the
// first frame runs.
class HandControllerTest : public GrabRigFixture {
protected:
    /// The right hand: a grabber following the controller, a posed hand model under it, and the controller.
    void MakeRig() {
        ConnectRig();
        hand = MakeHand(R, Vector3(0, 1, 0));
        poser = MakePosedHand("Model", hand->GetTransform());
        // The controller shares the grabber's object and has the model below it, so its own
        // searches find the grabber and the poser without any wiring.
        controller = hand->GetGameObject()->AddComponent<HandController>();
    }
    // Degrees between the joint's rotation and no rotation at all: 0 is a straight finger, and the
    // closed pose used by this fixture reads 90.
    float Bend(int finger, int joint = 0) {
        return Quaternion::Angle(FingerList(*poser, finger)[static_cast<std::size_t>(joint)]->LocalRotation(),
                                 Quaternion::Identity());
    }
    /// A floating item touching the hand, posed by type (set before the grabbable initialises, which remembers it).
    Grabbable* Item(HandPoseType type, Vector3 at = Vector3(0, 1, 0.05f), HandPoseId id = HandPoseId::Default,
                    GrabPoint** point = nullptr) {
        // Start-up waits until the scope ends, so the pose type, the id and the grab point are all
        // in place by then.
        engine::ConstructionScope scope;
        Grabbable* item = MakeItem("Item", at);
        item->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        item->handPoseType = type;
        item->CustomHandPose = id;
        // The point carries the same type and id as the item, so the grab gives the same pose
        // whichever of the two it is taken from.
        if (point) {
            auto* o = engine::GameObject::Create("Point", item->GetTransform());
            *point = o->AddComponent<GrabPoint>();
            (*point)->handPoseType = type;
            (*point)->HandPose = id;
            item->GrabPoints = {o->GetTransform()};
        }
        return item;
    }
    void Touch(const char* usage, bool on) { Controller(R).Set(usage, on ? 1.0f : 0.0f); }

    PackagedHandPoses poses;
    Grabber* hand = nullptr;
    HandPoser* poser = nullptr;
    HandController* controller = nullptr;
};

TEST_F(HandControllerTest, TriggerAndTouchSensorsGiveGripPointAndThumbAmounts) {
    MakeRig();
    struct Case {
        XRInputSource source;
        float trigger;
        bool indexNear;
        float point;
    };
    // Finger on the trigger: (1 - 0.4) x 0.5 = 0.3, or x 0.25 = 0.15 on SteamVR. Finger off it: 1,
    // except at a full pull, where the amount is already 0 and stays there.
    const Case cases[] = {{XRInputSource::XRInput, 0.4f, true, 0.3f},
                          {XRInputSource::XRInput, 0.4f, false, 1.0f},
                          {XRInputSource::XRInput, 1.0f, false, 0.0f},
                          {XRInputSource::XRInput, 0.0f, true, 0.5f},
                          {XRInputSource::SteamVR, 0.4f, true, 0.15f}};
    for (const Case& c : cases) {
        InputBridge* bridge = Bridge();
        bridge->InputSource = c.source;
        SetTrigger(R, c.trigger);
        Touch("IndexTouch", c.indexNear);
        if (c.source == XRInputSource::SteamVR) {
            // No SteamVR runtime here: the bridge keeps the values written into its table.
            bridge->RightTrigger = c.trigger;
            bridge->RightTriggerNear = c.indexNear;
        }
        Frames();
        EXPECT_NEAR(controller->PointAmount, c.point, 1e-5f) << c.trigger << " near " << c.indexNear;
    }
    // The last case left the source on SteamVR, where the simulated controller's values would not
    // reach the bridge.
    Bridge()->InputSource = XRInputSource::XRInput;
    SetGrip(R, 0.7f);
    Touch("ThumbTouch", true);
    Frames();
    EXPECT_FLOAT_EQ(controller->GripAmount, 0.7f);
    // A thumb on its sensor counts as lying down, hence 0 and not 1.
    EXPECT_EQ(controller->ThumbAmount, 0.0f);

    // A grabber that is switched off makes every amount 0.
    hand->SetEnabled(false);
    Frames();
    EXPECT_EQ(controller->GripAmount, 0.0f);
    EXPECT_EQ(controller->PointAmount, 0.0f);
    EXPECT_EQ(controller->ThumbAmount, 0.0f);
}

TEST_F(HandControllerTest, IdleFingersCurlWithTheControllerAndAHeldPoseItemTakesTheClosedPose) {
    MakeRig();
    // The blender is added by the idle update, so the hand has to start and run before there is
    // one to look at.
    Frames(2);
    HandPoseBlender* blender = controller->poseBlender.Get();
    ASSERT_NE(blender, nullptr) << "a blender from the packaged Open and Closed poses";
    ASSERT_NE(blender->Pose2, nullptr);
    EXPECT_EQ(blender->Pose2->Name(), "Closed");
    EXPECT_TRUE(blender->UpdatePose);

    SetGrip(R, 0.5f);  // under the grab threshold: the hand only closes its last three fingers half way
    SetTrigger(R, 1.0f);
    // Thumb and index are eased, so they need a run of frames to settle before the angles are
    // measured.
    Frames(40);
    // Half grip between the open pose at 0 and the closed one at 90 degrees gives 45, at the first
    // joint as well as the last.
    EXPECT_NEAR(Bend(2), 45.0f, 0.5f);
    EXPECT_NEAR(Bend(4, 2), 45.0f, 0.5f);
    EXPECT_NEAR(Bend(1), 90.0f, 0.5f) << "the index follows the trigger";
    EXPECT_NEAR(Bend(0), 0.0f, 0.5f) << "the thumb is off its sensor";

    // A pose item without a pose gets "Closed" on grab; the blender stops and the poser eases into it.
    Grabbable* item = Item(HandPoseType::HandPose);
    // With the trigger released before the grab, the bent index checked further down can come only
    // from the closed pose, not from the trigger.
    SetTrigger(R, 0.0f);
    Frames(2);
    SetGrip(R, 1.0f);
    Frames(2);
    ASSERT_EQ(hand->HeldGrabbable.Get(), item);
    // The item was made without a pose, so this one was filled in by OnGrabberGrabbed.
    ASSERT_NE(item->SelectedHandPose, nullptr);
    EXPECT_EQ(item->SelectedHandPose->Name(), "Closed");
    EXPECT_FALSE(blender->UpdatePose);
    Frames(60);
    EXPECT_NEAR(Bend(1), 90.0f, 0.5f);
    EXPECT_NEAR(Bend(0), 90.0f, 0.5f);

    SetGrip(R, 0.0f);
    Frames(2);
    EXPECT_EQ(controller->PreviousHeldObject.Get(), nullptr);
    // Releasing does not restart the blender directly; the idle update that follows does.
    EXPECT_TRUE(blender->UpdatePose);
    Frames(40);
    EXPECT_NEAR(Bend(2), 0.0f, 0.5f);
}

TEST_F(HandControllerTest, AnimatorItemsDriveTheAnimatorLayersAndReleasingReturnsToTheIdleAnimator) {
    MakeRig();
    auto* animator = poser->GetGameObject()->AddComponent<engine::Animator>();
    // Set before the first frame, so the hand never goes through the hand poser's idle update,
    // which would turn the animator off.
    controller->IdlePoseType = HandPoserType::Animator;
    GrabPoint* point = nullptr;
    Grabbable* item = Item(HandPoseType::AnimatorID, Vector3(0, 1, 0.05f), HandPoseId::PistolGrip, &point);
    point->IndexBlendMin = 0.2f;
    point->IndexBlendMax = 0.8f;
    Touch("IndexTouch", true);  // finger resting on an unpulled trigger: point 0.5
    Frames(2);
    EXPECT_EQ(controller->HandAnimator.Get(), animator);
    SetGrip(R, 1.0f);
    Frames(3);
    ASSERT_EQ(hand->HeldGrabbable.Get(), item);
    ASSERT_EQ(item->ActiveGrabPoint.Get(), point);
    EXPECT_TRUE(animator->Enabled());
    // Point amount 0.5 x IndexBlendMax 0.8 = 0.4. IndexBlendMin plays no part; blending from 0.2
    // up to 0.8 would give 0.5 instead.
    EXPECT_NEAR(animator->GetLayerWeight(2), 0.4f, 1e-5f);
    // With a grab point Flex is fixed at 1, whatever the eased grip has reached.
    EXPECT_EQ(animator->GetFloat("Flex"), 1.0f);
    // The number behind HandPoseId::PistolGrip, passed on through PoseId.
    EXPECT_EQ(animator->GetInteger("Pose"), 50);

    // Released with the animator as the idle back end: animator on, blender off, pose id 0.
    animator->SetEnabled(false);
    SetGrip(R, 0.0f);
    Frames(2);
    EXPECT_FALSE(hand->HoldingItem());
    // The animator was switched off just before the release, so being enabled here means the hand
    // turned it back on.
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(animator->GetInteger("Pose"), 0);
    // An idle animator needs no blender, so there may be none to check.
    if (HandPoseBlender* blender = controller->poseBlender.Get()) {
        EXPECT_FALSE(blender->UpdatePose);
    }
}

TEST_F(HandControllerTest, AutoPoseItemsSwitchTheAutoPoserOnOnceOrForAsLongAsTheyAreHeld) {
    MakeRig();
    auto* autoPoser = poser->GetGameObject()->AddComponent<AutoPoser>();
    // The range the fingers close through, from straight to 90 degrees.
    autoPoser->OpenHandPose = MakeHandPose("Open", 0);
    autoPoser->ClosedHandPose = MakeHandPose("Closed", 90);
    Grabbable* item = Item(HandPoseType::AutoPoseContinuous, Vector3(FingerX(1), 1, 0.06f));
    // A kinematic body is not moved by forces, so the item stays in front of the finger while the
    // hand closes on it.
    item->GetRigidbody()->SetIsKinematic(true);
    Frames(2);
    SetGrip(R, 1.0f);
    Frames(2);
    ASSERT_TRUE(hand->HoldingItem());
    EXPECT_TRUE(autoPoser->UpdateContinuously);
    // The idle frames before the grab have already made the blender, so the reference can be
    // followed without a check.
    EXPECT_FALSE(controller->poseBlender->UpdatePose);
    SetGrip(R, 0.0f);
    Frames(2);
    EXPECT_FALSE(autoPoser->UpdateContinuously);

    // Removed so that the second item, made at the same spot, is the only one the hand can take.
    engine::Object::Destroy(item->GetGameObject());
    Item(HandPoseType::AutoPoseOnce, Vector3(FingerX(1), 1, 0.06f));
    Frames(2);
    SetGrip(R, 1.0f);
    Frames(2);
    ASSERT_TRUE(hand->HoldingItem());
    // A single pose uses the same flag as continuous posing, so it is on right after the grab.
    // What sets it apart is that it goes off by itself while the item is still held.
    EXPECT_TRUE(autoPoser->UpdateContinuously);
    Frames(15);  // 0.25 s
    EXPECT_FALSE(autoPoser->UpdateContinuously);
    EXPECT_TRUE(hand->HoldingItem());
}

// This controller has no grabber: the test tells it directly what it holds. The posing must
// survive the first 8 further frames and be over 2 frames later, with the object still held.
TEST_F(HandControllerTest, SampleControllerPosesOncePerHoldAndStopsContinuousPosingAfterItsDuration) {
    ConnectRig();
    auto* root = engine::GameObject::Create("SampleHand");
    HandPoser* model = MakePosedHand("Model", root->GetTransform());
    auto* autoPoser = model->GetGameObject()->AddComponent<AutoPoser>();
    auto* sample = root->AddComponent<SampleHandController>();
    Frames();
    ASSERT_NE(sample->Blender(), nullptr);
    SetGrip(R, 1.0f);
    Frames();
    // Reached after a single frame, so the grip is not eased here either.
    EXPECT_FLOAT_EQ(sample->Blender()->GripValue, 1.0f);

    auto* held = engine::GameObject::Create("Held");
    auto* poseable = held->AddComponent<PoseableObject>();
    poseable->poseType = PoseableObject::PoseType::AutoPoseContinuous;
    sample->SetCurrentlyHeldObject(held);
    Frames();
    EXPECT_TRUE(autoPoser->UpdateContinuously);
    Frames(8);  // 0.13 s after the grab
    EXPECT_TRUE(autoPoser->UpdateContinuously);
    Frames(2);
    EXPECT_FALSE(autoPoser->UpdateContinuously);
    sample->ClearCurrentlyHeldObject();
    // Checked without stepping a frame: clearing the object switches off the auto poser component
    // itself, not just its flag, and drops the pose.
    EXPECT_FALSE(autoPoser->Enabled());
    EXPECT_EQ(model->CurrentPose, nullptr);
}

// The packaged poses are written by the content generator for the rig hands' skeleton, which the test hand shares.
TEST_F(HandControllerTest, AHandUnderItsAnchorSitsAtTheControllerOffset) {
    auto* anchor = engine::GameObject::Create("RightControllerAnchor")->GetTransform();
    anchor->SetPosition(Vector3(0, 1, 0));
    engine::GameObject* handObject = nullptr;
    HandController* control = nullptr;
    {
        // OnStarted reads the anchor and the offsets once, so they must be set before the scope
        // ends and the hand starts.
        engine::ConstructionScope scope;
        handObject = engine::GameObject::Create("Hand");
        auto* offset = handObject->AddComponent<ControllerOffsetHelper>();
        offset->OffsetPosition = Vector3(-0.002f, -0.02f, 0.04f);
        offset->OffsetRotation = Vector3(60, 0, 0);
        control = handObject->AddComponent<HandController>();
        control->HandAnchor = anchor;
    }
    Frames();
    EXPECT_EQ(handObject->GetTransform()->Parent(), anchor);
    // The anchor stands at height 1, so matching local values show that the offset is applied
    // relative to the anchor and not to the world.
    EXPECT_EQ(handObject->GetTransform()->LocalPosition(), Vector3(-0.002f, -0.02f, 0.04f));
    EXPECT_NEAR(handObject->GetTransform()->LocalEulerAngles().x, 60.0f, 1e-3f);
    ASSERT_NE(control->OffsetTransform(), nullptr);
    EXPECT_EQ(control->OffsetTransform()->Name(), "OffsetHelper");
}

// Needs no hand rig, since the poses are read as plain data.
class PackagedHandPosesTest : public engine::test::EngineFixture {};

TEST_F(PackagedHandPosesTest, OpenAndClosedNameEveryJointOfTheRigHand) {
    auto open = engine::Resources::Load<HandPose>("Open");
    auto closed = engine::Resources::Load<HandPose>("Closed");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    for (int f = 0; f < 5; ++f) {
        // The sizes are asserted first because the loop below indexes three joints in each list.
        ASSERT_EQ(FingerList(closed->Joints, f).size(), 3u);
        ASSERT_EQ(FingerList(open->Joints, f).size(), 3u);
        for (int j = 0; j < 3; ++j) {
            const FingerJoint& joint = FingerList(closed->Joints, f)[static_cast<std::size_t>(j)];
            // A joint is named by its finger's name followed directly by its number, 0 to 2.
            EXPECT_EQ(joint.TransformName, std::string(kFingerNames[static_cast<std::size_t>(f)]) + std::to_string(j));
            EXPECT_NEAR(Quaternion::Angle(FingerList(open->Joints, f)[static_cast<std::size_t>(j)].LocalRotation,
                                          Quaternion::Identity()),
                        0.0f, 0.01f);
            // Finger 0 is the thumb, whose closed angle is not held to the 75 degrees of the other
            // four.
            if (f > 0) {
                EXPECT_NEAR(Quaternion::Angle(joint.LocalRotation, Quaternion::Identity()), 75.0f, 0.01f);
            }
        }
    }
}

}  // namespace
}  // namespace Voq::test
