/*
 * Tests the game's hands and their helpers on simulated devices: dropping and hiding on pause,
 * collider lookup, grip thresholds, copied finger joints and the ghost hand on the chair's
 * platform. Most scenes place a hand and an item at the same point, close the grip and run a few
 * frames so that the grab happens. Checks made straight after a call, without a frame between,
 * show that the call itself did the work. Each test builds what it needs on top of the shared rig
 * fixture.
 */
#include "customer_work/rig/Hand.h"

#include <gtest/gtest.h>

#include "customer_work/rig/FingerHelper.h"
#include "customer_work/fixtures/RotatablePlatform.h"
#include "customer_work/rig/GrabPointGhostHand.h"
#include "customer_work/rig/GrabbersGripOverride.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/GrabPoint.h"
#include "customer_work/rig/HandCollider.h"
#include "customer_work/rig/HandMimicBehavior.h"
#include "customer_work/rig/RigTestScene.h"
#include "engine/physics/SphereCollider.h"
#include "vr_framework/hands/HandPoser.h"

namespace Game::test {
namespace {

using engine::Vector3;
using Voq::ControllerHand;

class HandTest : public RigSceneFixture {};

TEST_F(HandTest, PauseDropsWhatTheHandHoldsAndHidesItUntilResumed) {
    ConnectRig();
    RightHand* hand = MakeGameHand<RightHand>(ControllerHand::Right, Vector3(0, 1, 0));
    Voq::Grabbable* cup = MakeItem("Cup", Vector3(0, 1, 0), Voq::GrabPhysics::Kinematic);
    Frames();
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(2);
    ASSERT_TRUE(hand->IsHoldingAnything());
    // No frame runs between the pause and the checks, so the drop and the hiding must happen
    // inside this call, both for the hand and for the cup's own BeingHeld.
    manager->SetIsPaused(true);
    EXPECT_FALSE(hand->IsHoldingAnything());
    EXPECT_FALSE(cup->BeingHeld);
    EXPECT_FALSE(hand->visualisation->GetGameObject()->ActiveSelf());
    manager->SetIsPaused(false);
    // The grip is still at 1.0 and the cup still near, so these two frames would be enough for an
    // unwanted new grab.
    Frames(2);
    EXPECT_TRUE(hand->visualisation->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(hand->IsHoldingAnything()) << "resuming does not grab again, even with the grip still held";
    EXPECT_EQ(hand->CurrentHand(), ControllerHand::Right);
}

TEST_F(HandTest, KnowsItsCollidersClearsCandidatesAndHoldsThePointer) {
    ConnectRig();
    LeftHand* hand = MakeGameHand<LeftHand>(ControllerHand::Left, Vector3(0, 1, 0));
    EXPECT_EQ(hand->CurrentHand(), ControllerHand::Left);
    // The palm is added when the hand already exists, so the hand made above does not know its
    // collider yet.
    auto* palm = engine::GameObject::Create("Palm", hand->GetTransform());
    auto* palmCollider = palm->AddComponent<engine::SphereCollider>();
    palm->AddComponent<HandCollider>();
    // The hand gathers its colliders when first enabled: rebuild it with the palm in place.
    engine::GameObject* o = hand->GetGameObject();
    // The order matters: the object is switched off, the old hand goes and a frame passes before
    // the new one is added. Its trigger is then assigned while the object is still inactive, so
    // that switching it on finds everything in place.
    o->SetActive(false);
    engine::Object::Destroy(hand);
    Frames();
    hand = o->AddComponent<LeftHand>();
    hand->grabbablesInTrigger = o->GetComponent<Voq::GrabbablesInTrigger>();
    o->SetActive(true);
    EXPECT_TRUE(hand->IsThisHandCollider(palmCollider));
    // This is the sphere on the hand's own object. It shows that being part of the hand is not
    // enough and that the HandCollider component is what counts.
    EXPECT_FALSE(hand->IsThisHandCollider(o->GetComponent<engine::SphereCollider>())) << "no HandCollider on it";
    // The rebuilt component was given a trigger but no grabber, which makes it fit for this case.
    EXPECT_FALSE(hand->IsHoldingAnything()) << "a hand without a grabber holds nothing";

    // Held still where it is put: a free cup would be pushed out of the palm's solid sphere, whose centre it shares,
    // in whatever direction the rounding of that degenerate contact gives, and leave the trigger within the frames.
    MakeItem("Cup", Vector3(0, 1, 0))->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Frames(2);
    ASSERT_TRUE(hand->GrabbablesInTrigger()->ClosestGrabbable);
    // The cup still overlaps the hand, so the checks follow at once: another frame could list it
    // as a candidate again.
    hand->ClearRemoteGrabbables();
    EXPECT_FALSE(hand->GrabbablesInTrigger()->ClosestGrabbable);
    EXPECT_TRUE(hand->GrabbablesInTrigger()->ValidGrabbables.Empty());

    auto* holder = engine::GameObject::Create("Holder", o->GetTransform());
    hand->uiPointerHolder = holder->GetTransform();
    auto* pointer = engine::GameObject::Create("Pointer");
    // A position and scale far from the defaults make it visible that HoldUiPointer resets both,
    // and not just the parent.
    pointer->GetTransform()->SetPosition(Vector3(5, 5, 5));
    pointer->GetTransform()->SetLocalScale(Vector3(3, 3, 3));
    hand->HoldUiPointer(pointer->GetTransform());
    EXPECT_EQ(pointer->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(pointer->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(pointer->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(HandTest, FingerHelperFindsTheFingersOfOneTypeWithTheirColliders) {
    EXPECT_TRUE(FingerHelper::FindFingersColliders(Finger::Type::Index).empty()) << "no fingers in the scene";
    // Returns the collider, or null when the finger has none. The cast gives both branches of the
    // conditional the same base type.
    auto finger = [](const char* name, Finger::Type type, bool collider) {
        auto* o = engine::GameObject::Create(name);
        o->AddComponent<Finger>()->fingerType = type;
        return collider ? static_cast<engine::Collider*>(o->AddComponent<engine::SphereCollider>()) : nullptr;
    };
    engine::Collider* leftIndex = finger("LeftIndex", Finger::Type::Index, true);
    finger("Thumb", Finger::Type::Thumb, true);
    finger("NoCollider", Finger::Type::Index, false);
    engine::Collider* rightIndex = finger("RightIndex", Finger::Type::Index, true);
    // The finger without a collider counts here, which makes three, but is left out of the
    // collider list, which holds two. That list is compared in order, the left finger before the
    // right as they were created.
    EXPECT_EQ(FingerHelper::FindFingers(Finger::Type::Index).size(), 3u);
    EXPECT_EQ(FingerHelper::FindFingersColliders(Finger::Type::Index),
              (std::vector<engine::Collider*>{leftIndex, rightIndex}));
}

TEST_F(HandTest, GripThresholdsFollowTheHeadsetAndControllers) {
    struct Case {
        const char* head;
        const char* controller;
        ControllerHand side;
        float grip, release;
    };
    // Touch on the Rift closes at 0.4, while Knuckles with a side ask for 1.0 and release at 0.65
    // under both headsets they are tried with. The last row names no side, neither in the
    // controller's name nor on the grabber, and gets the same 0.9 and 0.05 as the Vive's wand.
    const Case cases[] = {
            {"Rift CV1", "Touch", ControllerHand::Left, 0.4f, 0.05f},
            {"Rift CV1", "Knuckles Right", ControllerHand::Right, 1.0f, 0.65f},
            {"Index", "Knuckles Left", ControllerHand::Left, 1.0f, 0.65f},
            {"Vive", "Wand", ControllerHand::Right, 0.9f, 0.05f},
            {"Vive", "Knuckles", ControllerHand::None, 0.9f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " / " + c.controller);
        // Removes the devices of the previous row, so that each row sees just its own headset and
        // controller.
        engine::SimulatedXRDevice::Reset();
        engine::SimulatedXRDevice::Connect(c.head, "Test", engine::InputDeviceCharacteristics::HeadMounted);
        using C = engine::InputDeviceCharacteristics;
        auto pad = engine::SimulatedXRDevice::Connect(
                c.controller, "Test",
                C::HeldInHand | C::Controller | (c.side == ControllerHand::Left ? C::Left : C::Right));
        auto* root = engine::GameObject::Create("Rig");
        auto* grabber = engine::GameObject::Create("Hand", root->GetTransform())->AddComponent<Voq::Grabber>();
        // The side is set before the override component is added, as the thresholds may depend on
        // it. For the row with None the pad itself is still connected as a right one.
        grabber->HandSide = c.side;
        auto* grip = root->AddComponent<GrabbersGripOverride>();
        grip->OnDeviceChanged(pad.Device());
        Frames(3);
        EXPECT_TRUE(grip->HeadsetFound());
        EXPECT_FLOAT_EQ(grabber->GripAmount, c.grip);
        EXPECT_FLOAT_EQ(grabber->ReleaseGripAmount, c.release);
        // The rig has to be gone before the next row builds its own, and the frame lets the
        // destruction finish.
        engine::Object::Destroy(root);
        Frames();
    }
}

TEST_F(HandTest, MimicCopiesTheFingerJointsOfAnotherHand) {
    auto joints = [](const char* name, int n) {
        Voq::HandPoser::JointList list;
        auto* root = engine::GameObject::Create(name);
        for (int i = 0; i < n; ++i)
            list.emplace_back(engine::GameObject::Create("j", root->GetTransform())->GetTransform());
        return list;
    };
    auto* source = engine::GameObject::Create("Source")->AddComponent<Voq::HandPoser>();
    // The source has three joints and the copy two, so the mimic has to cope with lists of
    // different length. Joint 1, checked below, is the last one both have.
    source->IndexJoints = joints("si", 3);
    auto* copyObject = engine::GameObject::Create("Copy");
    auto* copy = copyObject->AddComponent<Voq::HandPoser>();
    copy->IndexJoints = joints("ci", 2);
    HandMimicBehavior* mimic = nullptr;
    {
        engine::ConstructionScope scope;
        mimic = copyObject->AddComponent<HandMimicBehavior>();
        mimic->parentHandPoser = source;
    }
    // Both the position and the rotation are changed, since either could be copied without the
    // other.
    source->IndexJoints[1]->SetLocalPositionAndRotation(Vector3(0, 0.02f, 0), engine::Quaternion::Euler(40, 0, 0));
    Frames();
    EXPECT_EQ(copy->IndexJoints[1]->LocalPosition(), Vector3(0, 0.02f, 0));
    EXPECT_NEAR(copy->IndexJoints[1]->LocalEulerAngles().x, 40.0f, 1e-3f);
}

TEST_F(HandTest, AGhostHandShowsAtTheGrabPointWhileTheChairPlatformIsHeld) {
    ConnectRig();
    RightHand* hand = MakeGameHand<RightHand>(ControllerHand::Right, Vector3(0, 1, 0));
    // Two separate poses tell the hands apart: `pose` must end up on the held item for the main
    // hand, `pointPose` on the ghost.
    auto pose = std::make_shared<Voq::HandPose>();
    auto pointPose = std::make_shared<Voq::HandPose>();
    // The comb and the platform are built alike down to the grab point and its pose.
    // RotatablePlatform is the one component that differs, so it must be what brings up the ghost.
    auto makeItem = [&](const char* name, bool platform) {
        Voq::Grabbable* item = MakeItem(name, Vector3(0, 1, 0), Voq::GrabPhysics::None);
        item->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* point = engine::GameObject::Create("Point", item->GetTransform());
        point->AddComponent<Voq::GrabPoint>()->SelectedHandPose = pointPose;
        item->GrabPoints = {point->GetTransform()};
        if (platform) item->GetGameObject()->AddComponent<RotatablePlatform>();
        return item;
    };
    GrabPointGhostHand* ghost = nullptr;
    engine::GameObject* view = nullptr;
    Voq::HandPoser* ghostPoser = nullptr;
    {
        engine::ConstructionScope scope;
        view = engine::GameObject::Create("Ghost");
        ghostPoser = engine::GameObject::Create("Model", view->GetTransform())->AddComponent<Voq::HandPoser>();
        ghost = engine::GameObject::Create("GhostHand")->AddComponent<GrabPointGhostHand>();
        // The references are set inside the construction scope, together with the component. The
        // view starts active and must be hidden by the time the scope has ended.
        ghost->grabber = hand->grabber;
        ghost->ghostHandView = view;
        ghost->mainHandPoseOnGrab = pose;
    }
    EXPECT_FALSE(view->ActiveSelf());
    Voq::Grabbable* comb = makeItem("Comb", false);
    Frames();
    SetGrip(ControllerHand::Right, 1.0f);
    // Three frames are one more than the ghost needs for the platform below, so its absence here
    // is not mere lateness.
    Frames(3);
    ASSERT_TRUE(hand->IsHoldingAnything());
    EXPECT_FALSE(view->ActiveSelf()) << "not the chair's platform";
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(2);
    // The comb lies at the same point as the platform to come, and with both there the next grip
    // could take either.
    engine::Object::Destroy(comb->GetGameObject());
    Voq::Grabbable* chair = makeItem("Platform", true);
    Frames(2);
    SetGrip(ControllerHand::Right, 1.0f);
    // The grab takes this frame and the ghost the next, which is why the held item is checked
    // between the two.
    Frames();
    ASSERT_EQ(hand->grabber->HeldGrabbable.Get(), chair);
    Frames();
    ASSERT_TRUE(view->ActiveSelf()) << "one frame after the grab";
    EXPECT_EQ(view->GetTransform()->Parent(), chair->PrimaryGrabOffset.Get());
    EXPECT_EQ(chair->SelectedHandPose, pose);
    EXPECT_EQ(ghostPoser->CurrentPose, pointPose) << "the ghost takes the grab point's pose";
    // Letting go must also bring the view back under the ghost's own object, not just hide it, or
    // it would stay attached to the platform.
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(2);
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(view->GetTransform()->Parent(), ghost->GetTransform());
}

}  // namespace
}  // namespace Game::test
