/*
 * Tests the physical hand in simulated steps of 0.02 s: the controller pose is set, the steps run,
 * and the hand's position, velocity, parent or collider state is compared with values worked out
 * from the default gain and limits. Grabbing goes through the rig's grip input, while teleports
 * are imitated by raising their events directly. The last test covers two neighbouring components,
 * the pose-dependent hand colliders and the helper that shows or hides a hand by distance.
 */
#include "vr_framework/hands/HandPhysics.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/hands/HandCollision.h"
#include "vr_framework/hands/HandRepresentationHelper.h"
#include "vr_framework/locomotion/PlayerTeleport.h"

namespace Voq::test {
namespace {

using engine::Vector3;
constexpr auto R = ControllerHand::Right;
// The expected speeds and waiting times in this file are worked out for this step length.
constexpr float kStep = 0.02f;

class HandPhysicsTest : public GrabRigFixture {
protected:
    HandPhysicsTest() { engine::Time::SetFixedDeltaTime(kStep); }

    /// A rig holding a controller object that follows the right controller; the physical hand starts on it.
    void MakePhysicalHand(Vector3 at = Vector3(0, 1, 0)) {
        ConnectRig();
        rig = engine::GameObject::Create("Rig")->GetTransform();
        auto* controllerObject = engine::GameObject::Create("RightController", rig);
        controllerObject->AddComponent<FollowController>()->hand = R;
        controllerTransform = controllerObject->GetTransform();
        SetPose(R, at);
        // The controller object is placed by hand as well, so the physical hand created under it
        // starts with no gap to close.
        controllerTransform->SetPosition(at);
        auto* handObject = engine::GameObject::Create("PhysicalHand", controllerTransform);
        auto* body = handObject->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        handCollider = handObject->AddComponent<engine::SphereCollider>();
        handCollider->SetRadius(0.04f);
        physics = handObject->AddComponent<HandPhysics>();
    }
    void Steps(int n = 1) { Step(n, kStep); }
    Vector3 HandPosition() { return physics->GetTransform()->Position(); }

    engine::Transform* rig = nullptr;
    engine::Transform* controllerTransform = nullptr;
    engine::SphereCollider* handCollider = nullptr;
    HandPhysics* physics = nullptr;
};

TEST_F(HandPhysicsTest, TheHandChasesItsAnchorWithCappedVelocityChanges) {
    MakePhysicalHand();
    // The first step lets the hand start, which creates the anchor and detaches the hand.
    Steps();
    ASSERT_NE(physics->AttachTo.Get(), nullptr);
    EXPECT_EQ(physics->AttachTo->Name(), "AttachToTransform");
    EXPECT_EQ(physics->AttachTo->Parent(), controllerTransform);
    EXPECT_EQ(physics->GetTransform()->Parent(), nullptr) << "the hand lives at the scene root";

    // 0.1 m behind: gain 1500 x 0.02 s gives 3 m/s at once.
    SetPose(R, Vector3(0.1f, 1, 0));
    Steps();
    EXPECT_NEAR(physics->Body()->Velocity().x, 3.0f, 0.05f);
    Steps(30);
    EXPECT_NEAR(HandPosition().x, 0.1f, 0.005f);

    // 0.5 m behind: 15 m/s wanted, reached by steps of at most 5 m/s.
    SetPose(R, Vector3(0.6f, 1, 0));
    Steps();
    EXPECT_NEAR(physics->Body()->Velocity().x, 5.0f, 0.05f);
    // The first step moved the hand 5 * 0.02 = 0.1 m, leaving a gap of 0.4 m that asks for 12 m/s.
    // The limit still holds the speed to 5 + 5 = 10.
    Steps();
    EXPECT_NEAR(physics->Body()->Velocity().x, 10.0f, 0.05f);
    Steps(30);
    EXPECT_NEAR(HandPosition().x, 0.6f, 0.005f);

    // A wall stops the hand; the anchor goes on.
    auto* wall = engine::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition(Vector3(1.0f, 1, 0));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.4f, 1, 1));
    // The wall's near face is at 1.0 - 0.2 = 0.8, and the hand's radius of 0.04 stops its centre
    // at 0.76. The gap of 0.34 m to the anchor stays below the snap-back distance, so the hand is
    // not pulled through.
    SetPose(R, Vector3(1.1f, 1, 0));
    Steps(30);
    EXPECT_NEAR(HandPosition().x, 0.76f, 0.01f);
}

TEST_F(HandPhysicsTest, AHandMoreThanTheSnapBackDistanceBehindJumpsToItsAnchor) {
    MakePhysicalHand();
    physics->HandVelocity = 0.0f;  // the body stands still: only the snap back moves it
    Steps();
    SetPose(R, Vector3(1.0f, 1, 0));
    Steps(3);
    EXPECT_NEAR(HandPosition().x, 0.0f, 1e-4f) << "exactly 1 m behind stays";
    // One centimetre past the limit is enough, because the comparison is strict.
    SetPose(R, Vector3(1.01f, 1, 0));
    Steps(2);
    EXPECT_NEAR(HandPosition().x, 1.01f, 1e-4f);
}

TEST_F(HandPhysicsTest, HeldObjectsAreIgnoredOrTheHandCollidersSwitchedOffAndComeBackAfterRelease) {
    MakePhysicalHand();
    Grabber* grabber = MakeHand(R, Vector3(0, 1, 0));
    physics->ThisGrabber = grabber;
    physics->DisableHandCollidersOnGrab = false;
    Grabbable* item = MakeItem("Cup", Vector3(0, 1, 0.08f));
    // Without gravity the item stays within reach after each release, so it can be grabbed again.
    item->GetRigidbody()->SetUseGravity(false);
    auto* itemCollider = item->GetComponent<engine::Collider>();
    Steps(2);
    SetGrip(R, 1.0f);
    Steps(2);
    ASSERT_TRUE(grabber->HoldingItem());
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*handCollider, *itemCollider));
    SetGrip(R, 0.0f);
    Steps(2);  // released 0.02 s ago: still passing through
    ASSERT_FALSE(grabber->HoldingItem());
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*handCollider, *itemCollider));
    // Together with the two steps before, seven steps or 0.14 s have passed, more than the 0.1 s
    // wait.
    Steps(5);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*handCollider, *itemCollider));

    // An object destroyed before its collisions come back is simply forgotten.
    SetGrip(R, 1.0f);
    Steps(2);
    ASSERT_TRUE(grabber->HoldingItem());
    SetGrip(R, 0.0f);
    Steps(2);
    engine::Object::Destroy(item->GetGameObject());
    // Ten steps are 0.2 s, so the delayed restore comes due after the item is gone; the test only
    // has to get through it.
    Steps(10);

    // Switched off on grab and back on at release.
    physics->DisableHandCollidersOnGrab = true;
    Grabbable* other = MakeItem("Other", Vector3(0, 1, 0.08f));
    other->GetRigidbody()->SetUseGravity(false);
    Steps(2);
    SetGrip(R, 1.0f);
    Steps(2);
    ASSERT_TRUE(grabber->HoldingItem());
    EXPECT_FALSE(handCollider->Enabled());
    SetGrip(R, 0.0f);
    Steps(2);
    EXPECT_TRUE(handCollider->Enabled());
}

TEST_F(HandPhysicsTest, TheHandTravelsWithTheRigThroughATeleport) {
    MakePhysicalHand();
    Steps(2);
    PlayerTeleport::OnBeforeTeleport().Invoke();
    EXPECT_EQ(physics->GetTransform()->Parent(), physics->AttachTo.Get());
    // No step runs between the two events, so only the parenting can carry the hand. Left at the
    // scene root it would stay 5 m behind.
    rig->SetPosition(Vector3(5, 0, 0));
    controllerTransform->SetLocalPosition(Vector3(0, 1, 0));
    PlayerTeleport::OnAfterTeleport().Invoke();
    EXPECT_EQ(physics->GetTransform()->Parent(), nullptr);
    EXPECT_NEAR(HandPosition().x, 5.0f, 1e-4f) << "carried along, not dragged across the world";

    // Switching the physical hand off hands grabbing back to the plain hand's grabber.
    Grabber* plain = MakeHand(R, Vector3(0, 1, 0));
    Grabber* own = MakeHand(R, Vector3(0, 1, 0));
    physics->DisableGrabber = plain;
    physics->ThisGrabber = own;
    // The grabbers were assigned after the hand had been enabled, so switching it off and on again
    // is what applies the swap to them.
    physics->SetEnabled(false);
    EXPECT_TRUE(plain->Enabled());
    EXPECT_FALSE(own->Enabled());
    physics->SetEnabled(true);
    EXPECT_FALSE(plain->Enabled());
    EXPECT_TRUE(own->Enabled());
}

TEST_F(HandPhysicsTest, HandCollidersAreOnOnlyForAFistAPointOrAllPosesAndNeverJustAfterADrop) {
    ConnectRig();
    Grabber* grabber = MakeHand(R, Vector3(0, 1, 0));
    auto* controller = grabber->GetGameObject()->AddComponent<HandController>();
    auto* colliderObject = engine::GameObject::Create("Knuckles", grabber->GetTransform());
    auto* knuckles = colliderObject->AddComponent<engine::SphereCollider>();
    knuckles->SetRadius(0.03f);
    auto* collision = grabber->GetGameObject()->AddComponent<HandCollision>();
    collision->HandControl = controller;
    collision->HandGrabber = grabber;
    // Thirty steps are 0.6 s.
    Steps(30);  // past the first half second
    EXPECT_FALSE(knuckles->Enabled()) << "an open hand";
    SetGrip(R, 0.95f);
    SetTrigger(R, 1.0f);
    Steps();
    EXPECT_TRUE(collision->MakingFist);
    EXPECT_TRUE(knuckles->Enabled());
    SetGrip(R, 0.0f);
    SetTrigger(R, 0.0f);
    Steps();
    // Grip and trigger are released, so the setting alone has to switch the collider on for an
    // open hand.
    collision->EnableCollisionOnAllPoses = true;
    Steps();
    EXPECT_TRUE(knuckles->Enabled());

    // After one step the drop is about 0.42 s old and the collider must be off; six more make it
    // about 0.54 s, and it must be on again.
    grabber->LastDropTime = engine::Time::Now() - 0.4f;  // dropped 0.4 s ago
    Steps();
    EXPECT_FALSE(knuckles->Enabled());
    Steps(6);
    EXPECT_TRUE(knuckles->Enabled());

    // Representation helper: exactly 0.1 m apart shows the hand.
    auto* helper = engine::GameObject::Create("Helper")->AddComponent<HandRepresentationHelper>();
    auto* shown = engine::GameObject::Create("Shown")->GetTransform();
    auto* otherHand = engine::GameObject::Create("Other")->GetTransform();
    // The helper and the shown object are both left at the origin, so this x value is the distance
    // to the other hand.
    otherHand->SetPosition(Vector3(0.1f, 0, 0));
    helper->HandToToggle = shown;
    helper->OtherHandTransform = otherHand;
    Steps();
    EXPECT_TRUE(shown->GetGameObject()->ActiveSelf());
    // Half the distance must hide the hand, which checks the near side of the limit.
    otherHand->SetPosition(Vector3(0.05f, 0, 0));
    Steps();
    EXPECT_FALSE(shown->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Voq::test
