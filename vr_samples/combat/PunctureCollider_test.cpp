/*
 * Checks the puncture behaviour on a small physics scene of boxes: which targets qualify, how a
 * fast hit sticks and ends, and when a pull-out releases. The first and last tests call the
 * component's methods directly, while the middle one lets the simulation produce the hit. Each
 * case works through the "JointHelper" object, looked up by name, so a case must clear its own
 * helper before the next begins.
 */
#include "vr_samples/combat/PunctureCollider.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "vr_samples/combat/CombatTestScene.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector3;

class PunctureColliderTest : public CombatFixture {
protected:
    /// A knife along +z (its up axis turned to +z), dynamic, without gravity.
    PunctureCollider* MakeKnife(Vector3 at) {
        // The long edge, 0.2, is local y, so after the 90 degree turn the blade reaches from about
        // z = -0.1 to z = 0.1 around the given position.
        engine::GameObject* o = MakeBox("Knife", at, Vector3(0.02f, 0.2f, 0.02f), true);
        o->GetTransform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
        return o->AddComponent<PunctureCollider>();
    }
};

TEST_F(PunctureColliderTest, OnlyLooseDynamicBodiesCanBePunctured) {
    struct Case {
        const char* what;
        bool body, kinematic;
        bool punctures;
    };
    const Case cases[] = {
            {"a dynamic body", true, false, true},
            {"a kinematic body", true, true, false},
            {"level geometry without a body", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PunctureCollider* knife = MakeKnife(Vector3(0, 1, 0));
        engine::GameObject* target = MakeBox("Target", Vector3(0, 1, 0.5f), Vector3(0.5f, 0.5f, 0.5f), c.body);
        if (c.kinematic) target->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        Frames();
        auto* hit = target->GetComponent<engine::Collider>();
        // The test asks CanPunctureObject first, as DoPuncture is not expected to refuse by itself
        // here. For the two refused targets, HasPunctured stays at its default of false.
        if (knife->CanPunctureObject(target)) knife->DoPuncture(hit, Vector3(0, 1, 0.25f));
        EXPECT_EQ(knife->HasPunctured, c.punctures);
        EXPECT_EQ(engine::GameObject::Find("JointHelper") != nullptr, c.punctures);
        // Runs for the refused cases too, so releasing with nothing stuck must be harmless. The
        // frames after it let deferred destruction finish, or the next Find could return this
        // case's helper.
        knife->ReleasePuncture();
        Frames();
        engine::Object::DestroyImmediate(knife->GetGameObject());
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(PunctureColliderTest, AHardHitSticksTheBladeUntilThePuncturedBodyGoes) {
    PunctureCollider* knife = MakeKnife(Vector3(0, 1, 0));
    // The tip starts near z = 0.1 and the target's near face is at z = 0.4, so at 8 m/s the 0.3 m
    // gap closes in about 0.04 s, well inside the 0.2 s run.
    knife->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 8));
    engine::GameObject* target = MakeBox("Target", Vector3(0, 1, 0.6f), Vector3(0.4f, 0.4f, 0.4f), true);
    target->GetComponent<engine::Rigidbody>()->SetMass(0.5f);
    auto* hit = target->GetComponent<engine::Collider>();
    auto* blade = knife->GetComponent<engine::Collider>();
    RunFor(0.2f);
    ASSERT_TRUE(knife->HasPunctured);
    EXPECT_EQ(knife->PuncturedObject.Get(), target);
    auto* fixed = target->GetComponent<engine::FixedJoint>();
    ASSERT_NE(fixed, nullptr);
    EXPECT_NE(fixed->ConnectedBody(), nullptr);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*blade, *hit)) << "the blade passes into what it punctured";

    // A second hard hit changes nothing.
    engine::GameObject* helper = engine::GameObject::Find("JointHelper");
    knife->DoPuncture(hit, Vector3::Zero());
    EXPECT_EQ(engine::GameObject::Find("JointHelper"), helper);

    // Destroy is deferred to the end of the frame, so the knife needs a further frame to notice
    // that its target is gone and release itself.
    engine::Object::Destroy(target);
    Frames(2);
    EXPECT_FALSE(knife->HasPunctured);
    EXPECT_EQ(knife->PuncturedObject.Get(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("JointHelper"), nullptr);
}

TEST_F(PunctureColliderTest, PullingOutPastTheBreakDistanceReleasesUnlessItIsSwitchedOff) {
    for (float breakDistance : {0.2f, 0.0f}) {
        SCOPED_TRACE(breakDistance);
        PunctureCollider* knife = MakeKnife(Vector3(0, 1, 0));
        knife->BreakDistance = breakDistance;
        engine::GameObject* target = MakeBox("Target", Vector3(0, 1, 0.5f), Vector3(0.5f, 0.5f, 0.5f), true);
        Frames();
        knife->DoPuncture(target->GetComponent<engine::Collider>(), Vector3::Zero());
        ASSERT_TRUE(knife->HasPunctured);
        // The punctured body 0.3 m back along the blade's up axis from the joint body: pulled out by 0.3 m.
        engine::GameObject::Find("JointHelper")->GetTransform()->SetPosition(Vector3(0, 1, 0.5f));
        // Both positions are set by hand and measured with no frame in between, so the joints
        // cannot pull the bodies back first. The expected depth is 0.8 - 0.5 = 0.3.
        target->GetTransform()->SetPosition(Vector3(0, 1, 0.8f));
        knife->UpdatePunctureValue();
        EXPECT_NEAR(knife->PunctureValue, 0.3f, 1e-4f);
        knife->CheckBreakDistance();
        // With a limit of 0.2 the measured 0.3 is past it and releases; with 0 the check is off
        // and the blade stays in.
        EXPECT_EQ(knife->HasPunctured, breakDistance == 0.0f);
        knife->ReleasePuncture();
        Frames();
        engine::Object::DestroyImmediate(knife->GetGameObject());
        engine::Object::DestroyImmediate(target);
    }
}

}  // namespace
}  // namespace Voq::Samples::test
