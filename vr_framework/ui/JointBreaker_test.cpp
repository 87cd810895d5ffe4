/*
 * Exercises three hinge and handle helpers on a simulated hand rig. The first test moves an item
 * by hand-set positions to check when its joint breaks and whom the event names, the second checks
 * that locked axes return to their starting values, and the third grabs, releases and
 * overstretches a door handle. Each test runs frames after its setup so that the components record
 * their starting state before anything moves.
 */
#include "vr_framework/ui/JointBreaker.h"

#include <gtest/gtest.h>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/ui/HandleHelper.h"
#include "vr_framework/ui/JointHelper.h"

namespace Voq::test {
namespace {

using engine::Vector3;
constexpr auto R = ControllerHand::Right;

class JointBreakerTest : public GrabRigFixture {};

TEST_F(JointBreakerTest, PulledPastItsDistanceTheJointBreaksOnceAndTellsTheHoldingHand) {
    ConnectRig();
    Grabbable* item = MakeItem("Lid", Vector3(0, 1, 0));
    item->GetRigidbody()->SetUseGravity(false);
    item->GetRigidbody()->SetIsKinematic(true);  // placed by the test, not pulled back by the joint
    engine::Ref<engine::FixedJoint> joint = item->GetGameObject()->AddComponent<engine::FixedJoint>();
    auto* breaker = item->GetGameObject()->AddComponent<JointBreaker>();
    std::vector<Grabber*> raised;
    // Collects every raised hand, so both the number of events and the hand can be checked.
    breaker->OnBreakEvent.AddListener([&](Grabber* g) { raised.push_back(g); });
    // JointBreaker records (0, 1, 0) as its start here; the distances below are measured from that
    // point.
    Frames();

    // Without a hand: the joint goes at 0.26 m, no event, and it keeps trying.
    item->GetTransform()->SetLocalPosition(Vector3(0, 1.25f, 0));
    // The distance is exactly 0.25, and the breaker compares with a strict greater-than.
    Frames();
    EXPECT_TRUE(joint) << "0.25 m is not past the distance";
    item->GetTransform()->SetLocalPosition(Vector3(0, 1.26f, 0));
    Frames();
    EXPECT_FALSE(joint) << "destroyed";
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(breaker->BrokeJoint());

    // A hand holding it: raised once, with that hand.
    item->GetTransform()->SetLocalPosition(Vector3(0, 1, 0));
    // The item was moved back to its start first, so that the grab itself does not count as a
    // break.
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Frames(2);
    SetGrip(R, 1);
    Frames(2);
    ASSERT_EQ(hand->HeldGrabbable.Get(), item);
    EXPECT_TRUE(raised.empty()) << "within its distance";
    item->GetTransform()->SetLocalPosition(Vector3(0, 1.3f, 0));
    // OnFrame is called directly, so no simulated frame can move the held item between the
    // placement at 0.3 m and the check. The second call shows that the event is not repeated.
    breaker->OnFrame();
    breaker->OnFrame();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], hand);
    EXPECT_TRUE(breaker->BrokeJoint());
}

TEST_F(JointBreakerTest, JointHelperPinsTheLockedAxes) {
    auto* o = engine::GameObject::Create("Slider");
    o->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
    auto* helper = o->AddComponent<JointHelper>();
    helper->LockYPosition = true;
    helper->LockZRotation = true;
    // The starting pose must be recorded before the moves below, or the new values would become
    // the pinned ones.
    Frames();
    o->GetTransform()->SetLocalPosition(Vector3(5, 6, 7));
    o->GetTransform()->SetLocalEulerAngles(Vector3(10, 20, 30));
    o->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    Frames();
    // Only y goes back to its start of 2; x and z keep the moved values.
    EXPECT_EQ(o->GetTransform()->LocalPosition(), Vector3(5, 2, 7));
    EXPECT_NEAR(o->GetTransform()->LocalEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_NEAR(o->GetTransform()->LocalEulerAngles().z, 0.0f, 1e-3f);
    // The test sets no scale lock itself, so this result relies on the scale locks being on by
    // default.
    EXPECT_EQ(o->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(JointBreakerTest, AReleasedHandleSpringsBackAndAHandlePulledTooFarIsDropped) {
    ConnectRig();
    auto* parent = engine::GameObject::Create("Door");
    parent->GetTransform()->SetPosition(Vector3(0, 1, 0));
    auto* doorBody = parent->AddComponent<engine::Rigidbody>();
    doorBody->SetIsKinematic(true);
    Grabbable* handle = nullptr;
    {
        // ParentRigid has to be assigned before HandleHelper::OnStarted runs, as that is where it
        // turns off collisions between handle and door.
        engine::ConstructionScope scope;
        handle = MakeItem("Handle", Vector3(0, 1, 0));
        // Door and handle share the position (0, 1, 0), so the handle's local rest position is
        // zero, which is also where the release puts it.
        handle->GetTransform()->SetParent(parent->GetTransform(), true);
        handle->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        handle->BreakDistance = 0.2f;
        auto* helper = handle->GetGameObject()->AddComponent<HandleHelper>();
        helper->ParentRigid = doorBody;
        helper->HandleTransform = parent->GetTransform();
    }
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Frames(2);
    EXPECT_FALSE(handle->CanBeSnappedToSnapZone);
    SetGrip(R, 1);
    Frames(2);
    ASSERT_EQ(hand->HeldGrabbable.Get(), handle);
    // A pull of 0.1 m stays within the break distance of 0.2 m, so it is the opened grip that ends
    // this hold.
    SetPose(R, Vector3(0.1f, 1, 0));
    Frames(10);
    SetGrip(R, 0);
    Frames(2);
    EXPECT_FALSE(handle->BeingHeld);
    EXPECT_NEAR(handle->GetTransform()->LocalPosition().Magnitude(), 0.0f, 1e-3f) << "back to its rest pose";

    // The handle has sprung back to the door, so the hand must return there to grab it again.
    SetPose(R, Vector3(0, 1, 0));
    Frames(2);
    SetGrip(R, 1);
    Frames(2);
    ASSERT_TRUE(handle->BeingHeld);
    // The grip stays closed this time, so only the 0.5 m pull can end the hold.
    SetPose(R, Vector3(0.5f, 1, 0));
    Frames(20);
    EXPECT_FALSE(handle->BeingHeld) << "dropped past its break distance";
}

}  // namespace
}  // namespace Voq::test
