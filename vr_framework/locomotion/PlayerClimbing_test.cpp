/*
 * Tests climbing and moving platforms by running a player rig or a bare probe frame by frame and
 * measuring where the body ends up. The climbing tests grip holds spawned at the hands, move the
 * tracked controllers and check how far the body travels, which hand leads and when gravity and
 * stick movement return. The platform tests slide a box under the feet and check whether the body
 * is carried by the platform's delta, by parenting or not at all. Input and poses take effect in
 * the frames run after them, so the tests set input, run frames and then read the result.
 */
#include "vr_framework/locomotion/PlayerClimbing.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/locomotion/Climbable.h"
#include "vr_framework/locomotion/LocomotionTestRig.h"
#include "vr_framework/locomotion/MovingPlatform.h"

namespace Voq::test {
namespace {

using engine::Vector3;

constexpr auto L = ControllerHand::Left;
constexpr auto R = ControllerHand::Right;

class PlayerClimbingTest : public PlayerRigFixture {
protected:
    // The floor is made first, so that settling leaves the body at rest on it and the heights
    // compared later start from a steady value.
    PlayerClimbingTest() {
        MakeFloor();
        rig = MakePlayerRig(Vector3(0, 1.1f, 0), {.teleport = false});
        Settle();
    }
    /// A kinematic 10 cm hold where the hand is now.
    Climbable* Hold(Grabber* hand) {
        auto* o = engine::GameObject::Create("Hold");
        // Spawning at the hand puts the hold within reach, so a test can grip it without moving
        // the controller first.
        o->GetTransform()->SetPosition(hand->GetTransform()->Position());
        o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.1f, 0.1f, 0.1f));
        // A kinematic body ignores gravity and forces, so the hold stays put while the player
        // hangs from it and moves only when a test sets its position.
        o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return o->AddComponent<Climbable>();
    }
    /// Moves a controller by delta in tracking space over n frames.
    void MoveHand(ControllerHand hand, Vector3 delta, int n = 10) {
        for (int i = 1; i <= n; ++i) {
            // The pose stays in handAt between calls, so moves add up. With n = 10, a delta of
            // -0.3 m becomes ten steps of -0.03 m, one a frame.
            handAt[static_cast<int>(hand)] += delta / static_cast<float>(n);
            SetPose(hand, handAt[static_cast<int>(hand)]);
            Frames();
        }
    }
    float Height() const { return rig.player->GetTransform()->Position().y; }

    PlayerRig rig;
    // Tracked position of each controller, indexed by the ControllerHand value. SetPose takes
    // absolute positions, so if these differed from the real starting poses, the first MoveHand
    // would include a jump.
    Vector3 handAt[2] = {Vector3(-0.2f, 1.2f, 0.2f), Vector3(0.2f, 1.2f, 0.2f)};
};

TEST_F(PlayerClimbingTest, PullingAHoldDownLiftsTheBodyWithGravityAndStickOffUntilLettingGo) {
    Climbable* rung = Hold(rig.rightHand);
    Frames(2);
    const float standing = Height();
    SetGrip(R, 1.0f);
    Frames(2);
    ASSERT_TRUE(rig.rightHand->HoldingItem());
    EXPECT_TRUE(rig.climbing->GrippingClimbable);
    EXPECT_TRUE(rig.controller->IsClimbing());
    EXPECT_FALSE(rig.smooth->UpdateMovement);
    EXPECT_FALSE(rig.gravity->GravityEnabled);
    EXPECT_EQ(rig.gravity->Gravity, Vector3::Zero());
    // One impulse after two gripped frames: the pulse belongs to the grab, not to each frame of
    // holding on.
    EXPECT_EQ(Controller(R).HapticImpulses().size(), 1u);

    // The body moves opposite to the leading hand, so a 0.3 m pull down must show up as a 0.3 m
    // rise.
    MoveHand(R, Vector3(0, -0.3f, 0));
    Frames(5);
    EXPECT_NEAR(Height() - standing, 0.3f, 0.01f);
    // The hand stays on the rung: the body moved, not the hand.
    EXPECT_NEAR((rig.rightHand->GetTransform()->Position() - rung->GetTransform()->Position()).Magnitude(), 0.0f,
                0.02f);

    SetGrip(R, 0.0f);
    Frames(2);
    EXPECT_FALSE(rig.climbing->GrippingClimbable);
    EXPECT_TRUE(rig.climbing->Climbers().empty());
    EXPECT_TRUE(rig.smooth->UpdateMovement);
    EXPECT_TRUE(rig.gravity->GravityEnabled);
    EXPECT_EQ(rig.gravity->Gravity, engine::Physics::Gravity());
    // With no hold left, the restored gravity has sixty frames to bring the body back down to the
    // floor at height 0.
    Frames(60);
    EXPECT_NEAR(rig.Feet(), 0.0f, 0.01f);
}

TEST_F(PlayerClimbingTest, TheHandThatGrippedLastLeadsAndLettingGoOfItReturnsTheLead) {
    Hold(rig.rightHand);
    Hold(rig.leftHand);
    Frames(2);
    // The grips close one after the other with frames between them, which fixes the order in
    // Climbers: right first, left last.
    SetGrip(R, 1.0f);
    Frames(2);
    SetGrip(L, 1.0f);
    Frames(2);
    ASSERT_EQ(rig.climbing->Climbers().size(), 2u);
    const float start = Height();

    MoveHand(R, Vector3(0, -0.2f, 0));  // the first hand no longer drives
    EXPECT_NEAR(Height(), start, 0.005f);
    // The left hand gripped last, so its 0.2 m pull is the one that lifts the body.
    MoveHand(L, Vector3(0, -0.2f, 0));
    EXPECT_NEAR(Height() - start, 0.2f, 0.01f);

    // Without the left hand, the right one is the last climber left, so its next pull drives the
    // body again.
    SetGrip(L, 0.0f);
    Frames(2);
    ASSERT_EQ(rig.climbing->Climbers().size(), 1u);
    // Measured afresh, because the body already hangs about 0.2 m above the earlier start.
    const float before = Height();
    MoveHand(R, Vector3(0, -0.1f, 0));
    EXPECT_NEAR(Height() - before, 0.1f, 0.01f);
}

TEST_F(PlayerClimbingTest, AMovingHoldCarriesTheBody) {
    Climbable* hold = Hold(rig.rightHand);
    Frames(2);
    SetGrip(R, 1.0f);
    Frames(2);
    const Vector3 start = rig.player->GetTransform()->Position();
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of 0.01 m sideways and 0.005 m up make the 0.2 m and 0.1 m checked below.
        // The controller itself stays still, so the movement can only come from the hold.
        hold->GetTransform()->SetPosition(hold->GetTransform()->Position() + Vector3(0.01f, 0.005f, 0));
        Frames();
    }
    Frames(2);
    const Vector3 moved = rig.player->GetTransform()->Position() - start;
    EXPECT_NEAR(moved.x, 0.2f, 0.01f);
    EXPECT_NEAR(moved.y, 0.1f, 0.01f);
}

TEST_F(PlayerClimbingTest, AHandDestroyedMidClimbEndsTheClimb) {
    Hold(rig.rightHand);
    Frames(2);
    SetGrip(R, 1.0f);
    Frames(2);
    ASSERT_TRUE(rig.climbing->GrippingClimbable);
    // The grip input stays closed here, so it is the loss of the hand, not a release of the grip,
    // that has to end the climb and bring gravity and stick movement back.
    engine::Object::Destroy(rig.rightHand->GetGameObject());
    Frames(2);
    EXPECT_FALSE(rig.climbing->GrippingClimbable);
    EXPECT_TRUE(rig.gravity->GravityEnabled);
    EXPECT_TRUE(rig.smooth->UpdateMovement);
}

// Builds no floor or rig up front: each test needs its own ground, and the platform has to be in
// place before the body settles on it.
class MovingPlatformTest : public PlayerRigFixture {
protected:
    MovingPlatform* Platform(MovingPlatformMethod method, Vector3 at = Vector3(0, -0.1f, 0)) {
        auto* o = engine::GameObject::Create("Platform");
        o->GetTransform()->SetPosition(at);
        // The box is 0.2 m thick, so its top lies 0.1 m above its position: the default y of -0.1
        // puts the top at 0.
        o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(3, 0.2f, 3));
        auto* p = o->AddComponent<MovingPlatform>();
        p->MovementMethod = method;
        return p;
    }
    void Slide(MovingPlatform* p, Vector3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            p->GetTransform()->SetPosition(p->GetTransform()->Position() + step);
            Frames();
        }
    }
};

TEST_F(MovingPlatformTest, APositionDifferencePlatformCarriesTheBodyByItsDelta) {
    MovingPlatform* p = Platform(MovingPlatformMethod::PositionDifference);
    PlayerRig rig = MakePlayerRig(Vector3(0, 1.2f, 0), {.teleport = false});
    Settle();
    EXPECT_EQ(rig.platforms->CurrentPlatform(), p);
    EXPECT_EQ(p->PositionDelta, Vector3::Zero()) << "a still platform has no delta, also in its first frame";
    const Vector3 start = rig.player->GetTransform()->Position();
    // Sixty steps of 0.01 m in x and 0.005 m in z add up to 0.6 m and 0.3 m.
    Slide(p, Vector3(0.01f, 0, 0.005f), 60);
    const Vector3 moved = rig.player->GetTransform()->Position() - start;
    EXPECT_NEAR(moved.x, 0.6f, 0.02f);
    EXPECT_NEAR(moved.z, 0.3f, 0.02f);
    EXPECT_NEAR(rig.Feet(), 0.0f, 0.01f);
    // This method repeats the platform's movement and must leave the hierarchy alone.
    EXPECT_EQ(rig.player->GetTransform()->Parent(), nullptr);
}

TEST_F(MovingPlatformTest, AParentToPlatformPlatformAdoptsTheBodyUntilItLeaves) {
    MovingPlatform* p = Platform(MovingPlatformMethod::ParentToPlatform, Vector3(0, 0.4f, 0));  // top at 0.5
    PlayerRig rig = MakePlayerRig(Vector3(0, 1.7f, 0), {.teleport = false});
    Settle();
    EXPECT_EQ(rig.player->GetTransform()->Parent(), p->GetTransform());
    const Vector3 start = rig.player->GetTransform()->Position();
    Slide(p, Vector3(0, 0, 0.01f), 30);
    EXPECT_NEAR(rig.player->GetTransform()->Position().z - start.z, 0.3f, 0.02f);

    // Onto other ground: back under the starting parent.
    MakeFloor();
    // Ten metres sideways is far past the edge of the 3 m wide box, so the ground ray now meets
    // the floor, which has no MovingPlatform.
    rig.player->GetTransform()->SetPosition(Vector3(10, 1.1f, 0));
    Frames(30);
    EXPECT_EQ(rig.player->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(rig.platforms->CurrentPlatform(), nullptr);
}

TEST_F(MovingPlatformTest, ATeleportOntoAPlatformThatThenMovesCarriesThePlayer) {
    MakeFloor();
    MovingPlatform* p = Platform(MovingPlatformMethod::PositionDifference, Vector3(0, 0.1f, 2.3f));  // top at 0.2
    PlayerRig rig = MakePlayerRig();
    rig.manager->DefaultLocomotion = LocomotionType::Teleport;
    // The 30 degree pitch makes the teleport aim meet the platform 2.3 m ahead; the asserts below
    // confirm that before the stick is released.
    SetPose(L, Vector3(-0.2f, 1.2f, 0.2f), engine::Quaternion::Euler(30, 0, 0));
    Settle();
    SetStick(L, engine::Vector2(0, 1));
    Frames(2);
    ASSERT_TRUE(rig.teleport->ValidTeleportNow());
    ASSERT_EQ(rig.teleport->HitObject()->GetGameObject(), p->GetGameObject());
    // Letting the stick return to the centre triggers the teleport, and the frames after it leave
    // time to land.
    SetStick(L, engine::Vector2(0, 0));
    Frames(40);
    EXPECT_NEAR(rig.Feet(), 0.2f, 0.01f);
    ASSERT_EQ(rig.platforms->CurrentPlatform(), p);
    const Vector3 landed = rig.player->GetTransform()->Position();
    Slide(p, Vector3(0.01f, 0, 0), 50);
    EXPECT_NEAR(rig.player->GetTransform()->Position().x - landed.x, 0.5f, 0.02f);
    EXPECT_NEAR(rig.Feet(), 0.2f, 0.01f);
}

TEST_F(MovingPlatformTest, ARigidBodyRigFallsWithItsGravityAndIsNotCarriedByPositionDifference) {
    MovingPlatform* p = Platform(MovingPlatformMethod::PositionDifference);  // top at y = 0
    auto* o = engine::GameObject::Create("RigidPlayer");
    o->GetTransform()->SetPosition(Vector3(0, 0.5f, 0));
    auto* smooth = o->AddComponent<SmoothLocomotion>();
    smooth->ControllerType = PlayerControllerType::Rigidbody;
    Frames();  // builds the rigid body
    auto* rb = o->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    rb->SetUseGravity(false);  // the rig's own gravity pulls it down
    // Added only after the rigid body exists, because PlayerGravity looks it up once in OnStarted
    // and applies no force without it.
    auto* gravity = o->AddComponent<PlayerGravity>();
    auto* support = o->AddComponent<PlayerMovingPlatformSupport>();
    support->GroundedLayers = kGround;
    Frames(60);
    EXPECT_LT(o->GetTransform()->Position().y, 0.05f);
    EXPECT_GT(o->GetTransform()->Position().y, -0.05f);
    EXPECT_EQ(support->CurrentPlatform(), p);
    const float x = o->GetTransform()->Position().x;
    // The platform travels 0.3 m in all, well beyond the 0.05 m tolerance, so being carried along
    // would fail the check.
    Slide(p, Vector3(0.01f, 0, 0), 30);
    EXPECT_NEAR(o->GetTransform()->Position().x, x, 0.05f) << "not moved by the platform's delta";
    gravity->ToggleGravity(false);
    EXPECT_EQ(gravity->Gravity, Vector3::Zero());
}

TEST_F(MovingPlatformTest, FeetExactlyOneCentimetreAboveDoNotStandOnIt) {
    MovingPlatform* p = Platform(MovingPlatformMethod::PositionDifference);  // top at y = 0
    for (const auto& [gap, on] : {std::pair{0.01f, false}, std::pair{0.009f, true}}) {
        SCOPED_TRACE(gap);
        auto* probe = engine::GameObject::Create("Probe");
        // The probe has no character controller, so no correction is applied and the measured
        // distance is simply its height above the platform's top.
        probe->GetTransform()->SetPosition(Vector3(0, gap, 0));
        auto* support = probe->AddComponent<PlayerMovingPlatformSupport>();
        support->GroundedLayers = kGround;
        Frames(2);
        EXPECT_FLOAT_EQ(support->DistanceFromGround, gap);
        // The limit is strict: 0.01 is not less than 0.01, so that probe is off the platform,
        // while 0.009 is on it.
        EXPECT_EQ(support->CurrentPlatform() == p, on);
        engine::Object::DestroyImmediate(probe);
    }
}

}  // namespace
}  // namespace Voq::test
