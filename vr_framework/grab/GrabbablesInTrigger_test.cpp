/*
 * Runs the candidate finder through whole frames and checks which item it or a hand ends up with.
 * The first test feeds a finder directly, the second moves a posed hand in and out of a grab point
 * trigger, and the third puts a ray caster beside a finder on one object. The tables change as
 * soon as an item is added or removed, but the closest candidates are picked in the per-frame
 * pass, so Frames must run before they are checked.
 */
#include "vr_framework/grab/GrabbablesInTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "vr_framework/grab/GrabPointTrigger.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/RemoteGrabber.h"

namespace Voq::test {
namespace {

using engine::Vector3;

class GrabbablesInTriggerTest : public GrabRigFixture {
protected:
    // A kinematic body is not pulled down by gravity, so the item stays at the distance the test
    // computes with, however many frames run.
    Grabbable* Floating(const char* name, Vector3 at) {
        Grabbable* g = MakeItem(name, at);
        g->GetRigidbody()->SetIsKinematic(true);
        return g;
    }
    engine::Collider* ColliderOf(Grabbable* g) { return g->GetComponent<engine::Collider>(); }
};

TEST_F(GrabbablesInTriggerTest, TiesKeepTheFirstAndRemoteCandidatesNeedRangeAndNoNearOne) {
    auto* o = engine::GameObject::Create("Finder");
    auto* finder = o->AddComponent<GrabbablesInTriggerImpl>();
    Grabbable* a = Floating("A", Vector3(1, 0, 0));
    Grabbable* b = Floating("B", Vector3(-1, 0, 0));
    // A and B lie at x = 1 and x = -1, equally far from a finder at the origin, so only the order
    // of these two calls can decide for A.
    finder->AddNearbyGrabbable(ColliderOf(a), a);
    finder->AddNearbyGrabbable(ColliderOf(b), b);
    Frames();
    EXPECT_EQ(finder->ClosestGrabbable.Get(), a);

    Grabbable* far = Floating("Far", Vector3(0, 0, 2.5f));
    far->RemoteGrabbable = true;
    finder->AddValidRemoteGrabbable(ColliderOf(far), far);
    Grabbable* notRemote = Floating("NotRemote", Vector3(0, 0, 1));
    finder->AddValidRemoteGrabbable(ColliderOf(notRemote), notRemote);
    EXPECT_EQ(finder->ValidRemoteGrabbables.Count(), 1u);  // RemoteGrabbable off: not added
    // Both near items must go first: while one remains, the remote result is null whatever the
    // range, and the next check would prove nothing about distance.
    finder->RemoveNearbyGrabbable(a);
    finder->RemoveNearbyGrabbable(b);
    Frames();
    EXPECT_EQ(finder->ClosestRemoteGrabbable.Get(), nullptr);  // 2.5 away, range 2
    // The same item at 2.5 now falls inside a range of 3.0, with nothing else changed.
    far->RemoteGrabDistance = 3.0f;
    Frames();
    EXPECT_EQ(finder->ClosestRemoteGrabbable.Get(), far);
    finder->AddNearbyGrabbable(ColliderOf(a), a);
    Frames();
    EXPECT_EQ(finder->ClosestRemoteGrabbable.Get(), nullptr);  // a near candidate wins

    // Disabling the collider does not touch the table by itself; the entry stays until the next
    // frame.
    ColliderOf(a)->SetEnabled(false);
    EXPECT_EQ(finder->NearbyGrabbables.Count(), 1u);
    Frames();
    EXPECT_EQ(finder->NearbyGrabbables.Count(), 0u);  // dropped by the sanitising pass
}

TEST_F(GrabbablesInTriggerTest, AGrabPointTriggerPosesTheHandHandsOverAndLetsGoWhenDisabled) {
    ConnectRig();
    Grabbable* real = Floating("Handle", Vector3(0, 1, 0));
    auto* t = engine::GameObject::Create("PoseTrigger");
    t->GetTransform()->SetPosition(Vector3(0, 1, 0));
    auto* box = t->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(0.3f, 0.3f, 0.3f));
    box->SetIsTrigger(true);
    auto* point = engine::GameObject::Create("Point", t->GetTransform())->AddComponent<GrabPoint>();
    auto* trigger = t->AddComponent<GrabPointTrigger>();
    trigger->GrabObject = real;
    trigger->GrabPoints.emplace_back(point);
    real->SetEnabled(false);  // only the trigger hands it out

    // The box is 0.3 wide around x = 0, so its face is at 0.15: the hand starts well outside at x
    // = 2 and is inside at 0.05.
    Grabber* hand = MakeHand(ControllerHand::Right, Vector3(2, 1, 0), 0.02f);
    Frames(2);
    SetPose(ControllerHand::Right, Vector3(0.05f, 1, 0));
    Frames(3);
    ASSERT_EQ(hand->HeldGrabbable.Get(), trigger->DummyGrabbable());
    // No frame runs between this call and the check, so the hand has to be emptied during the
    // disabling itself.
    trigger->SetEnabled(false);
    EXPECT_FALSE(hand->HoldingItem());
    trigger->SetEnabled(true);
    // The hand leaves the box and comes back, so that the second hold starts from a new entry.
    SetPose(ControllerHand::Right, Vector3(2, 1, 0));
    Frames(3);
    SetPose(ControllerHand::Right, Vector3(0.05f, 1, 0));
    Frames(3);
    ASSERT_EQ(hand->HeldGrabbable.Get(), trigger->DummyGrabbable());
    // The grab input hands over the real object.
    real->SetEnabled(true);
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(2);
    EXPECT_EQ(hand->HeldGrabbable.Get(), real);
    // Opening the grip gives up the real object; the hand then leaves and returns to hold the
    // dummy again before the trigger is destroyed.
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(2);
    SetPose(ControllerHand::Right, Vector3(2, 1, 0));
    Frames(3);
    SetPose(ControllerHand::Right, Vector3(0.05f, 1, 0));
    Frames(3);
    ASSERT_EQ(hand->HeldGrabbable.Get(), trigger->DummyGrabbable());
    engine::Object::Destroy(t);
    Frames();
    EXPECT_FALSE(hand->HoldingItem());
}

TEST_F(GrabbablesInTriggerTest, ARaycastRemoteGrabberOffersWhatItPointsAtAndWithdrawsIt) {
    auto* o = engine::GameObject::Create("Hand");
    auto* finder = o->AddComponent<GrabbablesInTriggerImpl>();
    auto* caster = o->AddComponent<RemoteGrabber>();
    caster->PhysicsCheckType = RemoteGrabType::Raycast;
    caster->ParentGrabber = finder;
    Grabbable* target = Floating("Target", Vector3(0, 0, 1.5f));
    target->RemoteGrabbable = true;
    Frames(2);
    EXPECT_EQ(finder->ClosestRemoteGrabbable.Get(), target);
    // A turn of 90 degrees about y swings the ray from +z to +x, past the target at z = 1.5, so
    // the caster has to withdraw its last hit.
    o->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // look away
    Frames(2);
    EXPECT_EQ(finder->ValidRemoteGrabbables.Count(), 0u);
    EXPECT_EQ(finder->ClosestRemoteGrabbable.Get(), nullptr);
}

}  // namespace
}  // namespace Voq::test
