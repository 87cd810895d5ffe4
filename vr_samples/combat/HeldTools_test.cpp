/*
 * Exercises the held tools through simulated grip, trigger and button input, stepping frames and
 * then checking the scene. The sword and marker tests use a light combat fixture, while the jet
 * and grapple tests build a full player rig because they check its movement and gravity. The
 * marker test calls the drawing method directly and never picks the marker up. Distances and times
 * are chosen so that the expected values follow from the tools' default settings.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "vr_framework/locomotion/LocomotionTestRig.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/combat/GrappleShot.h"
#include "vr_samples/combat/HandJet.h"
#include "vr_samples/combat/LaserSword.h"
#include "vr_samples/combat/Marker.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector3;
constexpr auto R = ControllerHand::Right;

class HeldToolsTest : public CombatFixture {
protected:
    /// A held tool: a light kinematic box with the given events component, in the right hand at `at`.
    template <class T>
    T* MakeTool(const char* name, Vector3 at) {
        Grabbable* item = MakeItem(name, at, GrabPhysics::Kinematic);
        item->GetRigidbody()->SetUseGravity(false);
        item->GetGameObject()->AddComponent<engine::AudioSource>();
        T* tool = item->GetGameObject()->template AddComponent<T>();
        item->AddEvents(tool);
        return tool;
    }
    // The grip is pressed only after two frames with the scene set up. A failed ASSERT returns
    // from this helper alone, not from the calling test.
    void Hold(Grabbable* item) {
        Frames(2);
        SetGrip(R, 1);
        Frames(3);
        ASSERT_TRUE(item->BeingHeld);
    }
};

TEST_F(HeldToolsTest, TheLaserBladeStopsAtAWallWithSparksAndStaysLitWhenLatched) {
    ConnectRig();
    MakeHand(R, Vector3(0, 1, 0));
    auto* sword = MakeTool<LaserSword>("Sword", Vector3(0, 1, 0));
    auto* blade = engine::GameObject::Create("Blade", sword->GetTransform());
    sword->BladeTransform = blade->GetTransform();
    // A y scale of 0 is the retracted blade, so any length seen later was grown by the sword.
    blade->GetTransform()->SetLocalScale(Vector3(1, 0, 1));
    auto* from = engine::GameObject::Create("From", sword->GetTransform());
    from->GetTransform()->SetLocalPosition(Vector3(0, 0.06f, 0));
    sword->RaycastTransform = from->GetTransform();
    auto* holder = engine::GameObject::Create("Sparks", sword->GetTransform());
    // The particles need a parent of their own, since the sword moves that parent to the contact
    // and not the particle object.
    sword->CollisionParticle =
            engine::GameObject::Create("Particles", holder->GetTransform())->AddComponent<engine::ParticleSystem>();
    sword->CollisionAudio = sword->GetComponent<engine::AudioSource>();
    // The wall's centre is at 2.06 and it is 1 high, so its underside is at 1.56. The ray starts
    // at 1.06 and hits after 0.5, which is a blade scale of 0.5 with LaserLength 1.
    MakeBox("Wall", Vector3(0, 1.06f + 0.5f + 0.5f, 0), Vector3(4, 1, 4), false);  // half a blade above its start
    Hold(sword->grab.Get());

    SetTrigger(R, 1);
    RunFor(1.0f);
    EXPECT_TRUE(sword->Colliding);
    // Each frame the blade first grows toward 1 and is then cut back to the hit distance, so it
    // rests at the cut length.
    EXPECT_NEAR(blade->GetTransform()->LocalScale().y, 0.5f, 0.02f);
    EXPECT_NEAR(holder->GetTransform()->Position().y, 1.56f, 0.01f) << "the sparks sit at the contact";
    EXPECT_TRUE(sword->CollisionParticle->IsPlaying());
    EXPECT_FLOAT_EQ(sword->CollisionAudio->Pitch(), 2.0f);

    SetTrigger(R, 0);
    // A second is ample for the blade to shrink from 0.5 to below 0.01, where the sword
    // deactivates it.
    RunFor(1.0f);
    EXPECT_FALSE(blade->ActiveSelf()) << "the trigger alone does not latch";
    // Pressed before the grip is released, because the sword reads the switch only while it is
    // held.
    SetButton(R, "SecondaryButton", true);
    Frames();
    SetButton(R, "SecondaryButton", false);
    SetGrip(R, 0);
    RunFor(1.0f);
    EXPECT_TRUE(sword->SaberSwitchOn);
    EXPECT_TRUE(blade->ActiveSelf()) << "latched: lit after the trigger and the hand let go";
}

TEST_F(HeldToolsTest, MarkerLinesRestartOnLiftsWidthChangesAndFullLines) {
    auto* marker = MakeTool<Marker>("Marker", Vector3(0, 1, 0));
    const engine::Quaternion facing = engine::Quaternion::Identity();
    marker->IsNewDraw = true;
    marker->InitDraw(Vector3(0, 0, 0), facing, 0.01f, marker->DrawColor);
    engine::LineRenderer* first = marker->CurrentLine();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->GetTransform()->Parent()->GetGameObject()->Name(), "MarkerLineHolder");
    marker->InitDraw(Vector3(0.01f, 0, 0), facing, 0.01f, marker->DrawColor);
    // The line already has two positions after its first call, so a skipped point leaves 2 and the
    // next accepted one makes 3.
    EXPECT_EQ(first->PositionCount(), 2) << "closer than MinDrawDistance: skipped";
    marker->InitDraw(Vector3(0.03f, 0, 0), facing, 0.01f, marker->DrawColor);
    EXPECT_EQ(first->PositionCount(), 3);

    marker->IsNewDraw = true;  // lifted off
    marker->InitDraw(Vector3(1, 0, 0), facing, 0.01f, marker->DrawColor);
    engine::LineRenderer* second = marker->CurrentLine();
    EXPECT_NE(second, first);
    // The width goes from 0.01 to 0.012, a change of 0.002. IsNewDraw is not set here, so the
    // width is what starts the line.
    marker->InitDraw(Vector3(1.05f, 0, 0), facing, 0.012f, marker->DrawColor);
    EXPECT_NE(marker->CurrentLine(), second) << "a width change of more than 0.001 starts a new line";

    // The point counter is reset only by a width change or its own limit: the 99th point starts a new line.
    engine::LineRenderer* line = marker->CurrentLine();
    int started = 0;
    // Steps of 0.03 match the spacing accepted above, so no call is skipped as too close. 120
    // calls pass the limit of 99 once but stay short of a second one at 198, hence a single new
    // line.
    for (int i = 1; i <= 120; ++i) {
        marker->InitDraw(Vector3(1.05f + 0.03f * i, 0, 0), facing, 0.012f, marker->DrawColor);
        if (marker->CurrentLine() != line) {
            ++started;
            line = marker->CurrentLine();
            EXPECT_EQ(i, 99) << "the 99th point after the reset";
        }
    }
    EXPECT_EQ(started, 1);
}

class RigToolsTest : public Voq::test::PlayerRigFixture {
protected:
    RigToolsTest() {
        engine::RegisterWorldComponents();
        RegisterVrSamplesComponents();
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient that lands just under a whole number
    // does not lose one.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
    // The box gets a collider but no rigid body, which makes it a fixed surface that the player is
    // pulled toward.
    static engine::GameObject* MakeBoxOn(const char* name, Vector3 at, Vector3 size) {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }
};

TEST_F(RigToolsTest, TheHandJetPushesTheRigAndHoldsItsGravityOffWhileHeld) {
    Voq::test::PlayerRig rig = MakePlayerRig(Vector3(0, 1.1f, 0), {.teleport = false, .climbing = false});
    Frames(3);
    // The tool is created at the hand's own position so that the grip can pick it up.
    const Vector3 handAt = rig.rightHand->GetTransform()->Position();
    Grabbable* item = MakeItem("Jet", handAt, GrabPhysics::Kinematic);
    item->GetRigidbody()->SetUseGravity(false);
    // No audio source or particle system is set up; the jet skips either one when it is null.
    auto* jet = item->GetGameObject()->AddComponent<HandJet>();
    item->AddEvents(jet);
    Frames(2);
    SetGrip(R, 1);
    Frames(3);
    ASSERT_TRUE(item->BeingHeld);
    EXPECT_FALSE(rig.gravity->GravityEnabled) << "off while held";

    const float z0 = rig.player->GetTransform()->Position().z;
    SetTrigger(R, 1);
    RunFor(0.5f);
    // Constant speed is expected: 10 units per second for 0.5 s gives 5, and the margin of 0.6
    // allows for frames lost at the start.
    EXPECT_NEAR(rig.player->GetTransform()->Position().z - z0, 10.0f * 0.5f, 0.6f)
            << "JetForce along the jet's forward";
    SetTrigger(R, 0);
    Frames(3);
    // DisableGravityWhileHeld is true by default, so letting go of the trigger does not restore
    // gravity; only the release below does.
    EXPECT_FALSE(rig.gravity->GravityEnabled) << "still floating with the trigger released";
    SetGrip(R, 0);
    Frames(3);
    EXPECT_TRUE(rig.gravity->GravityEnabled);
}

TEST_F(RigToolsTest, TheGrappleReelsThePlayerToAWallButCannotAimAtGrappleObjects) {
    Voq::test::PlayerRig rig = MakePlayerRig(Vector3(0, 1.1f, 0), {.teleport = false, .climbing = true});
    Frames(3);
    const Vector3 handAt = rig.rightHand->GetTransform()->Position();
    Grabbable* item = MakeItem("Grapple Gun", handAt, GrabPhysics::Kinematic);
    item->GetRigidbody()->SetUseGravity(false);
    auto* gun = item->GetGameObject()->AddComponent<GrappleShot>();
    item->AddEvents(gun);
    auto* muzzle = engine::GameObject::Create("Muzzle", item->GetTransform());
    muzzle->GetTransform()->SetLocalPosition(Vector3(0, 0, 0.1f));
    gun->MuzzleTransform = muzzle->GetTransform();
    gun->HitTargetMarker = engine::GameObject::Create("Marker")->GetTransform();
    // The wall is 1 deep around z 6, so its near face is at 5.5, well inside the default MaxRange
    // of 100.
    auto* wall = MakeBoxOn("GrappleTarget", Vector3(0, 1.5f, 6), Vector3(4, 4, 1));
    Frames(2);
    SetGrip(R, 1);
    Frames(3);
    ASSERT_TRUE(item->BeingHeld);
    EXPECT_FALSE(gun->ValidTargetFound()) << "names starting with \"Grapple\" cannot be grappled";
    EXPECT_FALSE(gun->HitTargetMarker->GetGameObject()->ActiveSelf());

    // Nothing but the name changes, so a target found now shows that the prefix was what ruled it
    // out.
    wall->SetName("Wall");
    Frames(2);
    EXPECT_TRUE(gun->ValidTargetFound());
    const float z0 = rig.player->GetTransform()->Position().z;
    SetTrigger(R, 1);
    RunFor(1.0f);
    EXPECT_TRUE(gun->Grappling());
    // A loose bound, because the pull weakens as the wall gets closer.
    EXPECT_GT(rig.player->GetTransform()->Position().z - z0, 0.5f) << "reeled toward the wall";
    EXPECT_FALSE(rig.gravity->GravityEnabled);
    // The gun is still in the hand, so this checks the release through the trigger and not through
    // OnRelease.
    SetTrigger(R, 0);
    Frames(2);
    EXPECT_FALSE(gun->Grappling());
    EXPECT_TRUE(rig.gravity->GravityEnabled);
}

}  // namespace
}  // namespace Voq::Samples::test
