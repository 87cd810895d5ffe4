/*
 * Checks the player body against a simulated headset: its size, its place under the head, its
 * turning, the ground distance and the respawn. Most tests settle a full rig on a floor, move the
 * head and step frames before comparing body and view. The ground distance test uses bare objects
 * instead, where the feet have a fixed offset from the origin and the gap can be set exactly.
 */
#include "vr_framework/locomotion/VoqPlayerController.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "vr_framework/locomotion/CharacterConstraint.h"
#include "vr_framework/locomotion/CharacterYOffset.h"
#include "vr_framework/locomotion/RotateWithHMD.h"
#include "vr_framework/locomotion/LocomotionTestRig.h"

namespace Voq::test {
namespace {

using engine::Vector3;

class VoqPlayerControllerTest : public PlayerRigFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(VoqPlayerControllerTest, SizesTheBodyToTheHeadAndStandsOnTheFloor) {
    MakeFloor();
    PlayerRig rig = MakePlayerRig();
    Settle();
    const float skin = rig.body->SkinWidth();
    // The same sum the controller computes, with the head height well inside the limits so that no
    // clamping hides an error.
    EXPECT_NEAR(rig.body->Height(), -0.025f + kHeadHeight - skin, 1e-4);
    EXPECT_NEAR(rig.body->Center().y, rig.climbing->ClimbingCapsuleCenter, 1e-6);
    EXPECT_TRUE(rig.controller->IsGrounded());
    EXPECT_NEAR(rig.controller->DistanceFromGround, 0.0f, 0.0075f);
    EXPECT_NEAR(rig.Feet(), 0.0f, 0.01f);
    EXPECT_NEAR(rig.controller->CameraHeight, kHeadHeight, 1e-5);
    // The camera rig sits at the feet plus the offset, so the head is at its tracked height above the floor.
    EXPECT_NEAR(rig.cameraRig->Position().y, rig.Feet() - 0.025f, 1e-3);
    EXPECT_NEAR(rig.head->Position().y, rig.Feet() - 0.025f + kHeadHeight, 1e-3);
}

TEST_F(VoqPlayerControllerTest, TheBodyFollowsTheHeadAcrossTheRoomWhileTheViewStaysPut) {
    MakeFloor();
    // Without gravity no falling moves reach the log, which leaves the moves that follow the head.
    PlayerRig rig = MakePlayerRig(Vector3(0, 1.1f, 0), {.gravity = false});
    Settle();
    EventRecorder before{SmoothLocomotion::OnBeforeMove(), "before", log};
    EventRecorder after{SmoothLocomotion::OnAfterMove(), "after", log};
    // The recorders are attached after settling, so a body still creeping towards the head would
    // show up here.
    Frames(5);
    EXPECT_TRUE(log.empty()) << "a still head moves nothing";

    SetHead(Vector3(0.3f, kHeadHeight, 0.1f));
    // The first frame brings the body under the head. The second would log another pair of events
    // if the offset had not been used up.
    Frames(2);
    const Vector3 head = rig.head->Position();
    EXPECT_NEAR(head.x, 0.3f, 1e-3);
    EXPECT_NEAR(head.z, 0.1f, 1e-3);
    EXPECT_NEAR(rig.player->GetTransform()->Position().x, 0.3f, 2e-3);
    EXPECT_NEAR(rig.player->GetTransform()->Position().z, 0.1f, 2e-3);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(VoqPlayerControllerTest, TurningTheHeadTurnsTheBodyAboutTheVerticalOnlyAndNotTheView) {
    MakeFloor();
    PlayerRig rig = MakePlayerRig(Vector3(0, 1.1f, 0), {.gravity = false});
    Settle();
    // Pitch and roll are given as well as yaw, so that a body copying the head's whole rotation
    // would fail the upright checks below.
    SetHead(Vector3(0, kHeadHeight, 0), engine::Quaternion::Euler(20, 70, 10));
    Frames();
    // Sampled after the first frame with the new pose. If the tracking space were not put back
    // after each turn, the three further frames would keep adding yaw to the view.
    const engine::Quaternion view = rig.head->Rotation();
    Frames(3);
    EXPECT_NEAR(Yaw(*rig.player->GetTransform()), 70.0f, 0.05f);
    EXPECT_NEAR(rig.player->GetTransform()->EulerAngles().x, 0.0f, 1e-3);
    EXPECT_NEAR(rig.player->GetTransform()->EulerAngles().z, 0.0f, 1e-3);
    EXPECT_NEAR(engine::Quaternion::Angle(rig.head->Rotation(), view), 0.0f, 0.05f);
}

TEST_F(VoqPlayerControllerTest, GroundDistanceIsRoundedOffsetAndSnappedToZero) {
    MakeFloor();
    struct Case {
        float gap;  // metres between the probe's feet and the floor
        float offset;
        float distance;
        bool grounded;
    };
    // The first gap rounds to 0 before any offset applies. The next two stand on either side of
    // the grounded limit, which includes 0.007 itself.
    const std::vector<Case> cases = {
            {0.0004f, 0.0f, 0.0f, true}, {0.007f, 0.0f, 0.007f, true}, {0.008f, 0.0f, 0.008f, false},
            {0.5f, 0.0f, 0.5f, false},   {0.1f, 0.0995f, 0.0f, true},  // 0.0005 after the offset snaps to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Without a body the ray starts at the object and the feet are 0.0875 below it.
        auto* probe = engine::GameObject::Create("Probe");
        // The origin is raised by the same 0.0875 that the controller takes off again, so the
        // measured distance before rounding is just the gap.
        probe->GetTransform()->SetPosition(Vector3(5, 0.0875f + c.gap, 5));
        auto* controller = probe->AddComponent<VoqPlayerController>();
        controller->GroundedLayers = kGround;
        // Set before the first frame, so that the measurement below already uses it.
        controller->DistanceFromGroundOffset = c.offset;
        Frames();
        EXPECT_FLOAT_EQ(controller->DistanceFromGround, c.distance);
        EXPECT_EQ(controller->IsGrounded(), c.grounded);
        engine::Object::DestroyImmediate(probe);
    }
}

TEST_F(VoqPlayerControllerTest, FallingOutOfTheHeightBandRespawnsUnlessTheBandIsSwitchedOff) {
    // A small floor to walk off, nothing below it.
    auto* ledge = engine::GameObject::Create("Ledge");
    ledge->GetTransform()->SetPosition(Vector3(0, -0.5f, 0));
    // One metre wide and centred half a metre down, so its top is at height 0 and it ends at 0.5
    // to each side. Moving to x = 3 below is well past the edge.
    ledge->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 1));
    PlayerRig rig = MakePlayerRig();
    rig.controller->MinElevation = -5.0f;
    Settle();
    const Vector3 start = rig.controller->InitialPosition();
    rig.player->GetTransform()->SetPosition(Vector3(3, 1.1f, 0));
    // A few frames let both the ground ray and the controller's own flag notice that the floor is
    // gone. The body is still far above -5, so no respawn interferes.
    Frames(5);
    EXPECT_EQ(rig.controller->DistanceFromGround, std::numeric_limits<float>::max());
    EXPECT_FALSE(rig.controller->IsGrounded());
    Frames(90);  // about 1.5 s of falling passes -5
    EXPECT_TRUE(Logs().Contains("Player out of bounds; Returning to initial position."));
    // The tolerance is wide because frames go on after the respawn and the body keeps moving from
    // the start point.
    EXPECT_LT((rig.player->GetTransform()->Position() - start).Magnitude(), 2.0f);

    // Both must be zero to turn the band off; with only one at zero it would still be enforced.
    rig.controller->MinElevation = rig.controller->MaxElevation = 0.0f;
    rig.player->GetTransform()->SetPosition(Vector3(3, 1.1f, 0));
    Frames(120);
    // Below the old limit and not brought back.
    EXPECT_LT(rig.player->GetTransform()->Position().y, -5.0f);
}

TEST_F(VoqPlayerControllerTest, WithoutAHeadsetTheBodyIsAtLeastOneMetreAndTheCameraIsLifted) {
    MakeFloor();
    PlayerRig rig = MakePlayerRig();
    SetHead(Vector3(0, 0.5f, 0));  // a crouch the headset last reported
    // Two frames are needed: the head height is recorded after the body is sized, so the second
    // frame is the first to use it.
    Frames(2);
    Headset().Disconnect();
    Settle();
    EXPECT_FALSE(Bridge()->HMDActive);
    EXPECT_NEAR(rig.body->Height(), 1.0f, 1e-5);  // 0.474 from the head, lifted to the bound of 1
    // Offset plus the local height of the feet plus the default camera lift, as the controller
    // adds them up when no headset is active.
    const float expected = -0.025f + rig.body->Center().y - rig.body->Height() / 2.0f + 1.65f;
    EXPECT_NEAR(rig.cameraRig->LocalPosition().y, expected, 1e-5);
}

TEST_F(VoqPlayerControllerTest, CompanionsKeepABodyUnderTheHeadAndABeltAtTheHipTurningWithTheBody) {
    MakeFloor();
    PlayerRig rig = MakePlayerRig(Vector3(0, 1.1f, 0), {.gravity = false});
    // Keeps the rig's own body where it is, so that the second body can reach the head only
    // through its constraint. Turning with the head stays on, and the belt relies on it.
    rig.controller->MoveCharacterWithCamera = false;
    // A second body below the rig, kept under the head by its constraint.
    auto* second = engine::GameObject::Create("SecondBody");
    second->GetTransform()->SetParent(rig.player->GetTransform(), false);
    second->GetTransform()->SetLocalPosition(Vector3(0, 0, 0));
    auto* cc = second->AddComponent<engine::CharacterController>();
    cc->SetRadius(0.1f);
    cc->SetHeight(1.0f);
    second->AddComponent<CharacterConstraint>();
    // A belt following the head 0.6 m below it, turning with the body.
    auto* belt = engine::GameObject::Create("Belt");
    auto* rotate = belt->AddComponent<RotateWithHMD>();
    rotate->FollowTransform = rig.player->GetTransform();
    // The offset is positive but counts downwards, as the check of the belt's height shows.
    rotate->Offset = Vector3(0, 0.6f, 0);
    // Fast enough for the belt to complete the quarter turn within the five frames below.
    rotate->RotateSpeed = 1000.0f;
    // An object held one metre below its parent's offset.
    auto* offsetChild = engine::GameObject::Create("Offset");
    offsetChild->GetTransform()->SetParent(rig.cameraRig, false);
    offsetChild->AddComponent<CharacterYOffset>();
    Settle();

    SetHead(Vector3(0.4f, kHeadHeight, 0), engine::Quaternion::Euler(0, 90, 0));
    Frames(5);
    EXPECT_NEAR(second->GetTransform()->Position().x, rig.head->Position().x, 2e-3);
    EXPECT_NEAR(rig.player->GetTransform()->Position().x, 0.0f, 1e-3) << "the rig's own body stays";
    EXPECT_NEAR(belt->GetTransform()->Position().y, rig.head->Position().y - 0.6f, 1e-3);
    EXPECT_NEAR(Yaw(*belt->GetTransform()), 90.0f, 0.5f);
    // The child's local height cancels that of the rig, so it ends up one metre below the origin
    // of the rig's parent whatever height the rig has.
    EXPECT_NEAR(offsetChild->GetTransform()->LocalPosition().y, -1.0f - rig.cameraRig->LocalPosition().y, 1e-5);
}

}  // namespace
}  // namespace Voq::test
