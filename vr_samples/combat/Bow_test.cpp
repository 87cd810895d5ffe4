/*
 * Checks the bow and arrow together in a simulated scene, from drawing and shooting to damage,
 * sticking and timed removal. The first two tests pose both hands, set ClosestGrabber themselves
 * in place of the string trigger and call GrabArrow, then end the shot by releasing a button. The
 * last two call ShootArrow directly, so the arrow's behaviour is tested without a bow.
 */
#include "vr_samples/combat/Bow.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "vr_samples/combat/Arrow.h"
#include "vr_samples/combat/CombatTestScene.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector3;
constexpr auto L = ControllerHand::Left;
constexpr auto R = ControllerHand::Right;

class BowTest : public CombatFixture {
protected:
    /// An arrow along +z: body, thin box shaft, grabbable on the trigger, audio.
    Arrow* MakeArrow(const char* name, Vector3 at) {
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.02f, 0.02f, 0.6f));
        // The trigger is chosen because GrabArrowInput reads the arrow's own button, and the tests
        // hold and release the right trigger.
        o->AddComponent<Grabbable>()->GrabButton = GrabButton::Trigger;
        o->AddComponent<engine::AudioSource>();
        return o->AddComponent<Arrow>();
    }
    /// A bow at `at` facing +z: the nock at its origin, the arrow rest 0.3 m ahead.
    Bow* MakeBow(Vector3 at) {
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create("Bow");
        o->GetTransform()->SetPosition(at);
        o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.05f, 0.05f, 0.05f));
        o->AddComponent<Grabbable>();
        o->AddComponent<engine::AudioSource>();
        auto* bow = o->AddComponent<Bow>();
        auto* knock = engine::GameObject::Create("Knock", o->GetTransform());
        bow->ArrowKnock = knock->GetTransform();
        auto* rest = engine::GameObject::Create("Rest", o->GetTransform());
        // The rest lies ahead on +z and the arrow is aimed at it, so shots are expected along +z.
        rest->GetTransform()->SetLocalPosition(Vector3(0, 0, 0.3f));
        bow->ArrowRest = rest->GetTransform();
        return bow;
    }
};

TEST_F(BowTest, ADrawnArrowLeavesWithBowForceTimesTheStringDistance) {
    ConnectRig();
    MakeHand(L, Vector3(0, 1, 0));
    Grabber* right = MakeHand(R, Vector3(0.5f, 1, 0));
    Bow* bow = MakeBow(Vector3(0, 1, 0));
    Frames(2);
    // The grip takes the bow in the left hand, which leaves the right hand as the one that draws.
    SetGrip(L, 1);
    Frames(3);
    ASSERT_TRUE(bow->grab->BeingHeld);

    // The free hand at the string with its trigger held nocks an arrow.
    Arrow* arrow = MakeArrow("Arrow", Vector3(0, 1, -0.2f));
    SetPose(R, Vector3(0, 1, -0.1f));
    SetTrigger(R, 1);
    Frames(2);
    bow->ClosestGrabber = right;
    bow->GrabArrow(arrow);
    ASSERT_EQ(bow->GrabbedArrow.Get(), arrow);
    EXPECT_FALSE(arrow->ShaftCollider->Enabled()) << "the shaft is off while nocked";

    // Draw 0.15 m: half of the full draw.
    SetPose(R, Vector3(0, 1, -0.15f));
    Frames(3);
    EXPECT_NEAR(bow->StringDistance, 0.15f, 0.01f);
    EXPECT_NEAR(bow->DrawPercent(), 50.0f, 3.0f);
    EXPECT_EQ(arrow->GetTransform()->Parent(), bow->GetTransform());

    // Letting go of the arrow's grab button shoots it.
    const float distance = bow->StringDistance;
    SetTrigger(R, 0);
    Frames(2);
    EXPECT_FALSE(bow->GrabbedArrow);
    EXPECT_TRUE(arrow->Flying);
    EXPECT_EQ(arrow->GetTransform()->Parent(), nullptr);
    const Vector3 v = arrow->GetComponent<engine::Rigidbody>()->Velocity();
    // About 7.5 m/s for 0.15 m. Gravity is on after the shot but acts on y, so z keeps the launch
    // speed.
    EXPECT_NEAR(v.z, 50.0f * distance, 0.5f);
}

TEST_F(BowTest, ABowLetGoShootsItsNockedArrowAndTheDrawBeyondFullKeepsTheNockInFront) {
    ConnectRig();
    MakeHand(L, Vector3(0, 1, 0));
    Grabber* right = MakeHand(R, Vector3(0, 1, -0.1f));
    Bow* bow = MakeBow(Vector3(0, 1, 0));
    Frames(2);
    SetGrip(L, 1);
    SetTrigger(R, 1);
    Frames(3);
    Arrow* arrow = MakeArrow("Arrow", Vector3(0, 1, -0.1f));
    Frames();
    bow->ClosestGrabber = right;
    bow->GrabArrow(arrow);
    // The hand goes past the 0.3 m maximum, which takes the other branch of SetKnockPosition: the
    // nock stops at -0.195 while the distance reads 0.5.
    SetPose(R, Vector3(0, 1, -0.5f));
    Frames(3);
    EXPECT_NEAR(bow->StringDistance, 0.5f, 0.01f) << "keeps growing with the hand";
    EXPECT_NEAR(bow->ArrowKnock->LocalPosition().z, -0.3f * 0.65f, 0.01f);

    // Only the bow's grip is released and the right trigger stays down, so the shot must come from
    // the bow no longer being held. It uses the last distance: 50 times 0.5 is 25 m/s.
    SetGrip(L, 0);
    Frames(3);
    EXPECT_TRUE(arrow->Flying);
    EXPECT_NEAR(arrow->GetComponent<engine::Rigidbody>()->Velocity().z, 50.0f * 0.5f, 1.0f);
}

TEST_F(BowTest, AFastArrowDamagesTwiceSticksIntoWallsAndJoinsMovingBodies) {
    struct Case {
        const char* what;
        float health;
        bool dynamic;
        float healthAfter;
        bool stuck;
    };
    const Case cases[] = {
            // Frozen in the wall at once, the arrow is at rest when its projectile looks at the same contact.
            {"a wall takes the arrow's 50", 150, false, 100, true},
            {"a target it kills lets it fall", 40, false, 0, false},
            {"a moving body takes 50 from the arrow and 50 from its projectile", 500, true, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Damageable* target = MakeTarget("Target", Vector3(0, 1, 3), c.health, c.dynamic);
        // The killed target has to survive so that its Health can still be read.
        target->DestroyOnDeath = false;
        Arrow* arrow = MakeArrow("Arrow", Vector3(0, 1, 0));
        Frames();
        // At 20 m/s the 3 m to the target take about 0.15 s, so half a second covers the flight,
        // the hit and the sticking.
        arrow->ShootArrow(Vector3(0, 0, 20));
        RunFor(0.5f);
        EXPECT_FLOAT_EQ(target->Health, c.healthAfter);
        // Holds for the killed target as well: a fast hit ends the flight whether or not the arrow
        // sticks.
        EXPECT_FALSE(arrow->Flying);
        auto* body = arrow->GetComponent<engine::Rigidbody>();
        if (!c.stuck) {
            EXPECT_FALSE(body->IsKinematic()) << "falls";
        } else if (c.dynamic) {
            auto* joint = arrow->GetComponent<engine::FixedJoint>();
            ASSERT_NE(joint, nullptr);
            EXPECT_EQ(joint->ConnectedBody(), target->GetComponent<engine::Rigidbody>());
        } else {
            EXPECT_TRUE(body->IsKinematic()) << "frozen in the wall";
        }
        // Removed at once, so that the next case doesn't find the old arrow or target in its path.
        engine::Object::DestroyImmediate(arrow->GetGameObject());
        engine::Object::DestroyImmediate(target->GetGameObject());
    }
}

TEST_F(BowTest, ALooseArrowIsDestroyedAfterItsTimeUnlessHeld) {
    Arrow* arrow = MakeArrow("Arrow", Vector3(0, 1, 0));
    arrow->destroyTime = 1.0f;
    // Lets OnStarted run before the shot, which needs the body it looks up.
    Frames();
    // The reference turns false when the object is destroyed, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> ref = arrow->GetGameObject();
    // No push at all: the countdown starts with the call to ShootArrow, not with movement.
    arrow->ShootArrow(Vector3(0, 0, 0));
    // The checks at 0.9 s and 1.1 s bracket the destroyTime of 1 s.
    RunFor(0.9f);
    EXPECT_TRUE(ref);
    RunFor(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Voq::Samples::test
