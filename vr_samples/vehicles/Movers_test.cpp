/*
 * Runs waypoint platforms and a zipline trolley in a simulated scene and compares their positions
 * with distances worked out from speed and time. The fixture builds nodes and platforms; the tests
 * then advance time with RunFor or Frames and look at the result between advances, so each check
 * depends on the time already spent above it. The platform tests need no hands, while the zipline
 * test needs the rig, a hand and a grip before trigger or button input reaches the trolley.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/locomotion/MovingPlatform.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/vehicles/MoveToWaypoint.h"
#include "vr_samples/vehicles/Waypoint.h"
#include "vr_samples/vehicles/Zipline.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector3;
constexpr auto R = ControllerHand::Right;

class MoversTest : public CombatFixture {
protected:
    // A chain is built from its end backwards, because a node takes its successor as an argument.
    // A loop needs its last link set afterwards.
    static Waypoint* Node(Vector3 at, Waypoint* next = nullptr) {
        auto* w = engine::GameObject::Create("Waypoint")->AddComponent<Waypoint>();
        w->GetTransform()->SetPosition(at);
        w->Destination = next;
        return w;
    }
    MoveToWaypoint* Platform(Waypoint* first, bool inFrame, bool inStep) {
        auto* o = engine::GameObject::Create("Platform");
        // The object stays inactive until the destination and both movement flags are set, so
        // activation finds a complete platform.
        o->SetActive(false);
        o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 0.1f, 1));
        o->AddComponent<engine::Rigidbody>();
        o->AddComponent<MovingPlatform>();
        auto* mover = o->AddComponent<MoveToWaypoint>();
        mover->Destination = first;
        mover->MoveInUpdate = inFrame;
        mover->MoveInPhysicsStep = inStep;
        o->SetActive(true);
        return mover;
    }
};

TEST_F(MoversTest, APlatformPausesAtEveryNodeAndStopsForGoodAtTheEndOfItsChain) {
    Waypoint* end = Node(Vector3(1, 0, 1));
    Waypoint* corner = Node(Vector3(1, 0, 0), end);
    MoveToWaypoint* mover = Platform(corner, true, false);
    mover->StartDelay = 0.5f;
    // 0.4 s lies within the 0.5 s delay, so the platform must not have moved at all.
    RunFor(0.4f);
    EXPECT_EQ(mover->GetTransform()->Position(), Vector3::Zero()) << "the start delay";
    EXPECT_TRUE(mover->GetComponent<engine::Rigidbody>()->IsKinematic());
    RunFor(1.2f);  // 0.5 s pause and 1 m at 1 m/s
    EXPECT_LT(Vector3::Distance(mover->GetTransform()->Position(), corner->GetTransform()->Position()), 0.02f);
    // Destination already names the next node while the platform still waits at the corner.
    EXPECT_EQ(mover->Destination.Get(), end);
    RunFor(0.3f);
    EXPECT_LT(Vector3::Distance(mover->GetTransform()->Position(), corner->GetTransform()->Position()), 0.02f)
            << "paused at the node";
    // The corner is reached at about 1.5 s and left at about 2.0 s. The second metre ends near 3.0
    // s, and this run reaches 3.4 s.
    RunFor(1.5f);
    EXPECT_LT(Vector3::Distance(mover->GetTransform()->Position(), end->GetTransform()->Position()), 0.02f);
    EXPECT_TRUE(mover->ReachedDestination);
    RunFor(2.0f);
    EXPECT_LT(Vector3::Distance(mover->GetTransform()->Position(), end->GetTransform()->Position()), 0.02f);
    auto* platform = mover->GetComponent<MovingPlatform>();
    EXPECT_EQ(platform->PositionDelta, Vector3::Zero()) << "still: no delta for the rig to carry";
}

TEST_F(MoversTest, ALoopRunsForeverAndMovingInBothPlacesIsFaster) {
    Waypoint* a = Node(Vector3(2, 0, 0));
    Waypoint* b = Node(Vector3(0, 0, 0), a);
    a->Destination = b;
    MoveToWaypoint* both = Platform(a, true, true);
    // The reference platform travels along z towards a node 5 m away, so it is still under way
    // when the distances are compared.
    auto* single = Platform(Node(Vector3(0, 0, 5)), true, false);
    RunFor(0.5f);
    // At 1 m/s the single mover covers about 0.5 m and the double one about 1 m. The factor 1.5
    // leaves room for uneven frames and steps.
    EXPECT_GT(both->GetTransform()->Position().x, single->GetTransform()->Position().z * 1.5f)
            << "frame and physics step both move it";
    auto* platform = both->GetComponent<MovingPlatform>();
    EXPECT_GT(platform->PositionDelta.x, 0.0f);
    RunFor(10.0f);
    EXPECT_FALSE(both->ReachedDestination) << "a loop never ends";
}

TEST_F(MoversTest, TheZiplineRidesAPhysicsStepAFrameAndHumsOnlyWhileMoving) {
    ConnectRig();
    auto* start = engine::GameObject::Create("Start")->GetTransform();
    start->SetPosition(Vector3(0, 2, 0));
    auto* end = engine::GameObject::Create("End")->GetTransform();
    end->SetPosition(Vector3(0, 2, 10));
    Grabbable* trolley = MakeItem("Trolley", Vector3(0, 2, 1), GrabPhysics::None);
    trolley->GetRigidbody()->SetIsKinematic(true);
    auto* audio = trolley->GetGameObject()->AddComponent<engine::AudioSource>();
    audio->SetClip(Clip(2.0f));
    auto* zip = trolley->GetGameObject()->AddComponent<Zipline>();
    trolley->AddEvents(zip);
    zip->ZiplineStart = start;
    zip->ZiplineEnd = end;
    zip->ZiplineSpeed = 2.0f;
    MakeHand(R, Vector3(0, 2, 1));
    SetPose(R, Vector3(0, 2, 1));
    Frames(2);
    SetGrip(R, 1);
    Frames(3);
    ASSERT_TRUE(trolley->BeingHeld);
    const float z0 = trolley->GetTransform()->Position().z;
    SetTrigger(R, 1);
    Frames(10);
    // Ten frames make ten moves of speed times the fixed step. With a 0.02 s step that is 10 * 2 *
    // 0.02 = 0.4 m.
    EXPECT_NEAR(trolley->GetTransform()->Position().z - z0, 10 * 2.0f * engine::Time::FixedDeltaTime(), 0.01f);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_FLOAT_EQ(audio->Pitch(), 1.0f);
    SetTrigger(R, 0);
    Frames(3);  // 0.05 s
    EXPECT_TRUE(audio->IsPlaying());
    Frames(5);  // past 0.1 s since the last move
    EXPECT_FALSE(audio->IsPlaying());
    SetButton(R, "PrimaryButton", true);  // back toward the start
    Frames(5);
    // The bound is where the forward ride ended, so any net movement back passes.
    EXPECT_LT(trolley->GetTransform()->Position().z, z0 + 10 * 2.0f * engine::Time::FixedDeltaTime());
    EXPECT_FLOAT_EQ(audio->Pitch(), 0.95f);
}

}  // namespace
}  // namespace Voq::Samples::test
