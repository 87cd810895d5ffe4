/*
 * Checks aiming and jumping from the outside: the tests push the sticks, let frames pass, and read
 * the teleport state, the marker, the body's position and the order of the raised events. The
 * fixture points the left hand at the floor, so a pushed stick is enough for a valid arc. Where a
 * test needs the landing point beforehand, it calls calculateParabola directly, which moves the
 * marker without a frame passing.
 */
#include "vr_framework/locomotion/PlayerTeleport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "vr_framework/locomotion/InvalidTeleportArea.h"
#include "vr_framework/locomotion/LocomotionTestRig.h"
#include "vr_framework/locomotion/ScreenFader.h"
#include "vr_framework/locomotion/TeleportDestination.h"
#include "vr_framework/locomotion/TeleportPlayerOnEnter.h"

namespace Voq::test {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr auto L = ControllerHand::Left;
constexpr auto R = ControllerHand::Right;

class PlayerTeleportTest : public PlayerRigFixture {
protected:
    PlayerTeleportTest() {
        MakeFloor();
        rig = MakePlayerRig();
        rig.manager->DefaultLocomotion = LocomotionType::Teleport;
        // The aiming hand points 30 degrees down: the arc lands about 2.3 m ahead.
        SetPose(L, Vector3(-0.2f, 1.2f, 0.2f), Quaternion::Euler(30, 0, 0));
        Settle();
    }
    /// One frame with the left stick at y.
    void Aim(float y, ControllerHand hand = L) {
        SetStick(hand, Vector2(0, y));
        Frames();
    }
    static engine::GameObject* Box(const char* name, Vector3 at, Vector3 size, int layer = 0) {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        o->SetLayer(layer);
        return o;
    }

    PlayerRig rig;
    std::vector<std::string> log;
};

TEST_F(PlayerTeleportTest, AimingStartsAt075HoldsAbove025AndReleaseJumpsBehindTheFadeInOrder) {
    auto* fader = rig.head->GetGameObject()->GetComponent<ScreenFader>();
    float alphaAtMove = -1.0f;
    EventRecorder fade{PlayerTeleport::OnBeforeTeleportFade(), "fade", log};
    EventRecorder before{PlayerTeleport::OnBeforeTeleport(), "before", log};
    EventRecorder after{PlayerTeleport::OnAfterTeleport(), "after", log};
    // Runs inside BeforeTeleport, before the body is placed, and so records how dark the screen is
    // at that moment. It captures locals by reference while the event is static, so it must be
    // unsubscribed before the test returns.
    auto sub = PlayerTeleport::OnBeforeTeleport().Subscribe([&] { alphaAtMove = fader->CurrentAlpha(); });

    Aim(0.7f);
    EXPECT_FALSE(rig.teleport->AimingTeleport());
    Aim(0.8f);
    EXPECT_TRUE(rig.teleport->AimingTeleport());
    EXPECT_TRUE(rig.teleport->ValidTeleportNow());
    Aim(0.3f);
    EXPECT_TRUE(rig.teleport->AimingTeleport());
    // The marker is switched from the previous frame's result, so it is sure to show only from the
    // second aiming frame on.
    EXPECT_TRUE(rig.marker->ActiveSelf());
    EXPECT_TRUE(rig.teleport->TeleportLine->Enabled());
    const Vector3 landing = rig.marker->GetTransform()->Position();
    EXPECT_NEAR(landing.y, 0.0f, 1e-3);
    EXPECT_GT(landing.z, 1.5f);
    EXPECT_NEAR(rig.controller->LastTeleportTime, engine::Time::Now(), 1e-4);

    Aim(0.25f);  // both axes at 0.25: released, and the landing is valid
    EXPECT_FALSE(rig.teleport->AimingTeleport());
    EXPECT_EQ(log, (std::vector<std::string>{"fade"}));
    EXPECT_FALSE(rig.marker->ActiveSelf());
    EXPECT_FALSE(rig.teleport->TeleportLine->Enabled());
    EXPECT_FLOAT_EQ(fader->FadeInSpeed, 10.0f);
    Frames(11);  // 0.2 s of delay
    EXPECT_EQ(log, (std::vector<std::string>{"fade"}));
    Frames();
    EXPECT_EQ(log, (std::vector<std::string>{"fade", "before", "after"}));
    EXPECT_FLOAT_EQ(alphaAtMove, 1.0f);  // fully dark before the move
    EXPECT_NEAR(rig.player->GetTransform()->Position().x, landing.x, 1e-3);
    EXPECT_NEAR(rig.player->GetTransform()->Position().z, landing.z, 1e-3);
    // While the routine still waits for the end of the frame the body must be off; both being true
    // would mean it came back too early.
    EXPECT_FALSE(rig.teleport->IsTeleporting() && rig.body->Enabled());
    Frames();
    EXPECT_TRUE(rig.body->Enabled());
    Frames(30);
    EXPECT_NEAR(rig.Feet(), 0.0f, 0.01f);  // the landing point is just above the marker; the body settles
    EXPECT_TRUE(rig.controller->IsGrounded());
    EXPECT_LT(fader->CurrentAlpha(), 0.01f);
    PlayerTeleport::OnBeforeTeleport().Unsubscribe(sub);
}

TEST_F(PlayerTeleportTest, TheOtherHandsStickNeitherStartsNorHoldsTheAim) {
    EventRecorder fade{PlayerTeleport::OnBeforeTeleportFade(), "fade", log};
    Aim(1.0f, R);
    EXPECT_FALSE(rig.teleport->AimingTeleport());
    Aim(0.9f);
    SetStick(R, Vector2(0, 0.9f));
    Aim(0.0f);  // the right stick still deflected: the aim ends all the same and the jump starts
    EXPECT_FALSE(rig.teleport->AimingTeleport());
    EXPECT_EQ(log, (std::vector<std::string>{"fade"}));
}

// Each case puts one obstacle at the known landing that breaks one landing rule, while the arc
// still hits something. The obstacle is then moved far away, so the next case starts from the bare
// floor.
TEST_F(PlayerTeleportTest, BadLandingsAreInvalidShowTheInvalidColourAfterTwoFramesAndReleaseOnlyHides) {
    rig.teleport->calculateParabola();  // where the arc lands, without jumping there
    const Vector3 landing = rig.marker->GetTransform()->Position();
    const Vector3 start = rig.player->GetTransform()->Position();
    // Layer 3 is added so that the arc stops at the last case's box; otherwise it would pass
    // through to the floor and the landing would be valid.
    rig.teleport->CollisionLayers = kGround | (1 << 3);

    struct Case {
        const char* name;
        std::function<engine::GameObject*()> make;
    };
    // The low roof is just 0.2 wide, so the arc passes beneath it and reaches the floor; the
    // upward ray from the marker is what finds it.
    const std::vector<Case> cases = {
            {"steep",
             [&] {
                 auto* o = Box("Ramp", landing + Vector3(0, 0.3f, 0), Vector3(3, 0.1f, 3));
                 // A tilt of 70 degrees lies above the default MaxSlope of 60.
                 o->GetTransform()->SetRotation(Quaternion::Euler(-70, 0, 0));
                 return o;
             }},
            {"grabbable",
             [&] {
                 auto* o = Box("Crate", landing + Vector3(0, 0.1f, 0), Vector3(2, 0.2f, 2));
                 o->AddComponent<Grabbable>();
                 return o;
             }},
            {"invalid area",
             [&] {
                 auto* o = Box("Pool", landing + Vector3(0, 0.1f, 0), Vector3(2, 0.2f, 2));
                 o->AddComponent<InvalidTeleportArea>();
                 return o;
             }},
            {"low roof", [&] { return Box("Roof", landing + Vector3(0, 1.0f, 0), Vector3(0.2f, 0.05f, 0.2f)); }},
            {"outside the valid layers",
             [&] { return Box("Other", landing + Vector3(0, 0.1f, 0), Vector3(2, 0.2f, 2), 3); }},
    };
    EventRecorder fade{PlayerTeleport::OnBeforeTeleportFade(), "fade", log};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* obstacle = c.make();
        Aim(0.9f);
        EXPECT_TRUE(rig.teleport->AimingTeleport());
        EXPECT_FALSE(rig.teleport->ValidTeleportNow());
        Aim(0.9f);
        Aim(0.9f);  // two invalid frames drawn so far: still the valid colour
        EXPECT_EQ(rig.teleport->TeleportLine->StartColor(), rig.teleport->ValidTeleport);
        // The first three frames drew with counts of 0, 1 and 2; this fourth one draws with 3,
        // above the limit of 2.
        Aim(0.9f);
        EXPECT_EQ(rig.teleport->TeleportLine->StartColor(), rig.teleport->InvalidTeleport);
        EXPECT_FALSE(rig.marker->ActiveSelf());
        Aim(0.0f);
        // Twenty frames outlast the 12 that a jump takes after release, so a jump started by
        // mistake would show in the log and in the position.
        Frames(20);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(rig.teleport->TeleportLine->Enabled());
        EXPECT_LT((rig.player->GetTransform()->Position() - start).Magnitude(), 0.01f);
        obstacle->GetTransform()->SetPosition(obstacle->GetTransform()->Position() + Vector3(100, 0, 0));
        // A valid landing again restarts the count of invalid frames; the next case aims at once.
        rig.teleport->calculateParabola();
        // validTeleport is now true while the stick is centred, so a frame run at this point would
        // count as a release and start a jump.
        EXPECT_TRUE(rig.teleport->ValidTeleportNow());
        EXPECT_EQ(rig.teleport->InvalidFrames(), 0);
    }
}

// The pad is too steep and on a refused layer, yet its TeleportDestination makes it valid. The
// player must land at the separate spot, not on the pad, and take the spot's yaw of 90 because
// ForcePlayerRotation is set.
TEST_F(PlayerTeleportTest, AFixedDestinationIsValidAnywhereAndPlacesAndTurnsThePlayer) {
    rig.teleport->calculateParabola();  // where the arc lands, without jumping there
    const Vector3 landing = rig.marker->GetTransform()->Position();
    rig.teleport->CollisionLayers = kGround | (1 << 3);
    // A steep pad on a layer no landing is allowed on, with a spot of its own to land at.
    auto* pad = Box("Pad", landing + Vector3(0, 0.3f, 0), Vector3(3, 0.1f, 3), 3);
    pad->GetTransform()->SetRotation(Quaternion::Euler(-70, 0, 0));
    auto* destination = pad->AddComponent<TeleportDestination>();
    auto* spot = engine::GameObject::Create("Spot")->GetTransform();
    spot->SetPositionAndRotation(Vector3(4, 0.5f, 6), Quaternion::Euler(0, 90, 0));
    destination->DestinationTransform = spot;
    destination->ForcePlayerRotation = true;
    int landed = 0;
    destination->OnPlayerTeleported.AddListener([&] { ++landed; });

    Aim(0.9f);
    EXPECT_TRUE(rig.teleport->ValidTeleportNow());
    Aim(0.0f);
    Frames(14);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(rig.player->GetTransform()->Position().x, 4.0f, 1e-3);
    EXPECT_NEAR(rig.player->GetTransform()->Position().z, 6.0f, 1e-3);
    EXPECT_NEAR(Yaw(*rig.player->GetTransform()), 90.0f, 0.05f);
}

// The trigger's jump does not pass through BeforeTeleportFade, so the log must hold one before and
// one after and nothing else; a second pair would mean the player was sent twice.
TEST_F(PlayerTeleportTest, WalkingIntoATeleportTriggerJumpsWithoutTheAimsFadeEvent) {
    EventRecorder fade{PlayerTeleport::OnBeforeTeleportFade(), "fade", log};
    EventRecorder before{PlayerTeleport::OnBeforeTeleport(), "before", log};
    EventRecorder after{PlayerTeleport::OnAfterTeleport(), "after", log};
    auto* trigger = Box("Portal", Vector3(0, 1, 1.5f), Vector3(2, 2, 0.5f));
    trigger->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    trigger->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* target = engine::GameObject::Create("Target")->GetTransform();
    target->SetPositionAndRotation(Vector3(-6, 0.2f, -6), Quaternion::Euler(0, 180, 0));
    trigger->AddComponent<TeleportPlayerOnEnter>()->TeleportDestination = target;

    // Under smooth locomotion the same stick walks the player forward into the box, whose near
    // side is at z = 1.5 - 0.25 = 1.25.
    rig.manager->ChangeLocomotion(LocomotionType::SmoothLocomotion, false);
    SetStick(L, Vector2(0, 1));
    Frames(60);
    SetStick(L, Vector2(0, 0));
    Frames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_NEAR(rig.player->GetTransform()->Position().x, -6.0f, 0.01f);
    EXPECT_NEAR(rig.player->GetTransform()->Position().z, -6.0f, 0.01f);
}

TEST_F(PlayerTeleportTest, ArcLengthFollowsTheSegmentsAndSlowMotionKeepsTheRealTimeLaunchSpeed) {
    // Returns the marker's z after one arc. The time scale goes back to 1 at once, so it affects
    // that arc alone.
    auto reach = [&](float timeScale) {
        engine::Time::SetTimeScale(timeScale);
        rig.teleport->calculateParabola();
        engine::Time::SetTimeScale(1.0f);
        return rig.marker->GetTransform()->Position().z;
    };
    const float normal = reach(1.0f);
    EXPECT_TRUE(rig.teleport->ValidTeleportNow());
    EXPECT_GT(std::fabs(reach(0.5f) - normal), 0.1f);  // twice the launch speed: another arc
    // 0.95 is not below the slow-motion limit, and 0 is excluded because the step is divided by
    // the scale, so both give the normal arc.
    EXPECT_FLOAT_EQ(reach(0.95f), normal);
    EXPECT_FLOAT_EQ(reach(0.0f), normal);

    // One point cannot form a segment, so the loop does not run and the count stays 0.
    rig.teleport->SegmentCount = 1;
    rig.teleport->calculateParabola();
    EXPECT_EQ(rig.teleport->SegmentsInUse(), 0);
    EXPECT_FALSE(rig.teleport->ValidTeleportNow());
    rig.teleport->SegmentCount = 100;  // one metre of arc cannot reach the floor
    rig.teleport->calculateParabola();
    // Each pass of the loop counts one segment, and 100 points have 99 segments between them.
    EXPECT_EQ(rig.teleport->SegmentsInUse(), 99);
    EXPECT_FALSE(rig.teleport->ValidTeleportNow());
}

}  // namespace
}  // namespace Voq::test
