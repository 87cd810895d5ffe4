/*
 * Runs chains frame by frame through the fixture's Step and compares the simulated points with
 * positions worked out from the 0.1 m bones. The helpers build a holder with a straight chain
 * under it and colliders large enough to block its tip. Because the rest pose is taken on the
 * first late frame, tests that move a root or expect a swing back run some frames before they
 * disturb anything. PushOut is also tested directly, with hand-computed results, since the chain
 * tests use it as their measure of being inside a shape.
 */
#include "engine/animation/SpringBones.h"

#include <gtest/gtest.h>

#include "engine/animation/SpringBoneCollider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

class SpringBonesTest : public test::EngineFixture {
protected:
    // A chain of count bones of 0.1 m along +x under a root object at the origin.
    SpringBones* Chain(const char* name, int count = 3, Vector3 at = Vector3::Zero()) {
        auto* holder = GameObject::Create(name);
        holder->GetTransform()->SetPosition(at);
        Transform* parent = holder->GetTransform();
        // Bone 0 sits on the holder itself, so three bones put the tip 0.2 m along x. No roots are
        // set, which makes bone 0, the holder's only child, the chain root.
        for (int i = 0; i < count; ++i) {
            auto* bone = GameObject::Create(std::string(name) + "Bone" + std::to_string(i), parent);
            bone->GetTransform()->SetLocalPosition(i == 0 ? Vector3::Zero() : Vector3(0.1f, 0, 0));
            parent = bone->GetTransform();
        }
        return holder->AddComponent<SpringBones>();
    }
    static Vector3 Tip(const SpringBones& bones) { return bones.BonePosition(bones.BoneCount() - 1); }
    // Follows first children down to the last bone. Tip reads the simulated point and this gives
    // the transform, so comparing the two shows that the rotations reproduce the simulation.
    static Transform* TipTransform(SpringBones& bones) {
        Transform* t = bones.GetTransform();
        while (t->ChildCount() > 0) t = t->GetChild(0);
        return t;
    }
    // Sets the measurements of every shape kind, so the same helper serves all of them. The
    // capsule's axis and the box's long side both lie along z, across the chain.
    static SpringBoneCollider* Collider(SpringBoneCollider::Shape shape, Vector3 at) {
        auto* c = GameObject::Create("Collider")->AddComponent<SpringBoneCollider>();
        c->GetTransform()->SetPosition(at);
        c->SetShape(shape);
        c->SetRadius(0.05f);
        c->SetHeight(0.3f);
        c->SetDirection(2);
        c->SetSize(Vector3(0.1f, 0.1f, 0.3f));
        return c;
    }
};

TEST_F(SpringBonesTest, AChainAtRestStaysAndUnderGravitySagsKeepingItsLengths) {
    SpringBones* still = Chain("Still");
    SpringBones* hanging = Chain("Hanging", 3, Vector3(0, 0, 1));
    hanging->SetGravity(Vector3(0, -9.81f, 0));
    // At 20 the pull would balance gravity only 9.81 / 20 = 0.49 m away from rest, well beyond a
    // 0.1 m bone, so the sag is easy to see. The default 200 would balance at about 0.05 m.
    hanging->SetStiffness(20.0f);
    Step(120, 1.0f / 60.0f);
    ASSERT_EQ(still->BoneCount(), 3);
    EXPECT_NEAR(Vector3::Distance(Tip(*still), Vector3(0.2f, 0, 0)), 0.0f, 1e-4f) << "no drift without forces";
    const Vector3 tip = Tip(*hanging);
    EXPECT_LT(tip.y, -0.05f) << "gravity pulls the chain down";
    EXPECT_NEAR(Vector3::Distance(hanging->BonePosition(0), hanging->BonePosition(1)), 0.1f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(hanging->BonePosition(1), tip), 0.1f, 1e-4f);
    // The transforms follow the simulation: the tip bone sits where its point is.
    EXPECT_NEAR(Vector3::Distance(TipTransform(*hanging)->Position(), tip), 0.0f, 1e-4f);

    // Settled: another second changes next to nothing.
    Step(60, 1.0f / 60.0f);
    EXPECT_NEAR(Vector3::Distance(Tip(*hanging), tip), 0.0f, 2e-3f);
}

TEST_F(SpringBonesTest, AMovedRootSwingsTheChainBackToRestTheSameWayEveryRun) {
    SpringBones* a = Chain("A");
    SpringBones* b = Chain("B", 3, Vector3(0, 0, 2));
    // These frames let both chains record their rest pose before the roots move. Moved earlier,
    // the new place would simply be the rest pose and nothing would swing.
    Step(2, 1.0f / 60.0f);
    a->GetTransform()->SetPosition(Vector3(0, 0.1f, 0));
    b->GetTransform()->SetPosition(Vector3(0, 0.1f, 2));
    Step(3, 1.0f / 60.0f);
    EXPECT_LT(Tip(*a).y, 0.09f) << "the tip lags behind the moved root";
    EXPECT_FLOAT_EQ(Tip(*a).y, Tip(*b).y) << "fixed steps: the same motion gives the same swing";
    EXPECT_FLOAT_EQ(Tip(*a).x, Tip(*b).x);
    // The rest position is read from the moved parent, so the chain settles around the new root
    // height of 0.1, not where it started.
    Step(180, 1.0f / 60.0f);
    EXPECT_NEAR(Vector3::Distance(Tip(*a), Vector3(0.2f, 0.1f, 0)), 0.0f, 2e-3f) << "stiffness brings it back";

    // Frames of another length give the same steps: 60 Hz frames and 30 Hz frames meet after the same time.
    a->GetTransform()->SetPosition(Vector3(0, 0.3f, 0));
    b->GetTransform()->SetPosition(Vector3(0, 0.3f, 2));
    for (int i = 0; i < 10; ++i) {
        // Only a runs on 30 Hz frames: b is driven step by step.
        b->SetEnabled(false);
        Step(1, 1.0f / 30.0f);
        // Two steps of 1/60 s match the single 1/30 s frame that a has just run. Disabling b keeps
        // Step from advancing it as well, so both make 20 steps over the loop.
        b->StepOnce();
        b->StepOnce();
    }
    EXPECT_NEAR(Tip(*a).y, Tip(*b).y, 1e-5f);
}

TEST_F(SpringBonesTest, EachColliderShapeKeepsTheChainOutAndADisabledOneDoesNot) {
    // One bone falls from +x to hang straight down, where each shape sits; the tip ends up against the shape.
    const SpringBoneCollider::Shape shapes[] = {SpringBoneCollider::Shape::Sphere, SpringBoneCollider::Shape::Capsule,
                                                SpringBoneCollider::Shape::Box};
    float z = 0.0f;
    for (SpringBoneCollider::Shape kind : shapes) {
        z += 1.0f;
        SCOPED_TRACE(static_cast<int>(kind));
        SpringBones* bones = Chain("Bones", 2, Vector3(0, 0, z));
        bones->SetGravity(Vector3(0, -9.81f, 0));
        bones->SetStiffness(0.0f);
        bones->SetHitRadius(0.01f);
        // A tip hanging straight down would be at (0, -0.1, z), only 0.02 m from this centre and
        // so within the 0.05 m extent of each shape. The sideways offset gives the push a definite
        // direction.
        SpringBoneCollider* shape = Collider(kind, Vector3(0.02f, -0.1f, z));
        bones->SetColliders({shape});
        Step(120, 1.0f / 60.0f);
        Vector3 tip = Tip(*bones);
        // PushOut returns true when it had to move the point. Testing with 0.008 against the
        // simulated radius of 0.01 leaves 2 mm for the error of restoring the bone length. It may
        // change tip, so the checks below read the position afresh.
        EXPECT_FALSE(SpringBoneCollider::PushOut(shape->GetWorldShape(), tip, 0.008f)) << "the tip stays outside";
        EXPECT_NEAR(Vector3::Distance(bones->BonePosition(0), Tip(*bones)), 0.1f, 1e-4f);
        EXPECT_LT(Tip(*bones).y, -0.03f) << "and still hangs";

        // The component's state matters only to the snapshot taken in each step. GetWorldShape is
        // still used below to show that the tip now hangs inside the shape.
        shape->SetEnabled(false);
        Step(120, 1.0f / 60.0f);
        tip = Tip(*bones);
        EXPECT_TRUE(SpringBoneCollider::PushOut(shape->GetWorldShape(), tip, 0.01f))
                << "a switched-off collider is passed through";
    }
}

TEST_F(SpringBonesTest, PushOutMovesASphereOntoTheNearestSurface) {
    SpringBoneCollider* box = Collider(SpringBoneCollider::Shape::Box, Vector3(1, 0, 0));
    box->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));  // the long z side now lies along x
    box->GetTransform()->SetLocalScale(Vector3(2, 2, 2));    // 0.2 x 0.2 x 0.6
    SpringBoneCollider* capsule = Collider(SpringBoneCollider::Shape::Capsule, Vector3(0, 0, 0));
    // Expected values are the surface plus the 0.01 radius. In the first case the point is 0.03
    // from the y face at 0.1 and 0.05 from the x end at 0.3, so it leaves through y, at 0.11. The
    // capsule case goes from 0.02 off the axis to 0.05 + 0.01 = 0.06.
    struct Case {
        SpringBoneCollider* shape;
        Vector3 point, expected;
        bool moved;
    } cases[] = {
            {box, Vector3(1.25f, 0.07f, 0), Vector3(1.25f, 0.11f, 0), true},  // inside: out of the nearest face
            {box, Vector3(1.35f, 0.0f, 0), Vector3(1.35f, 0.0f, 0), false},   // clear of the 0.3 half length
            {box, Vector3(1.0f, 0.0f, 0.105f), Vector3(1.0f, 0.0f, 0.11f), true},
            {capsule, Vector3(0.02f, 0, 0.05f), Vector3(0.06f, 0, 0.05f), true},  // pushed off the axis
            {capsule, Vector3(0, 0, 0.17f), Vector3(0, 0, 0.17f), false},         // beyond the cap (0.15 + 0.01)
    };
    for (const Case& c : cases) {
        // PushOut moves its argument in place, so each case works on a copy.
        Vector3 p = c.point;
        EXPECT_EQ(SpringBoneCollider::PushOut(c.shape->GetWorldShape(), p, 0.01f), c.moved) << c.point.x;
        EXPECT_NEAR(Vector3::Distance(p, c.expected), 0.0f, 1e-5f) << c.point.x << " " << c.point.z;
    }
}

TEST_F(SpringBonesTest, SwitchedBackOnTheChainStartsFromItsRestPose) {
    SpringBones* bones = Chain("Bones");
    bones->SetGravity(Vector3(0, -9.81f, 0));
    bones->SetStiffness(0.0f);
    Step(60, 1.0f / 60.0f);
    ASSERT_LT(Tip(*bones).y, -0.1f);
    bones->SetEnabled(false);
    Step(5, 1.0f / 60.0f);
    const Vector3 frozen = TipTransform(*bones)->Position();
    EXPECT_NEAR(Vector3::Distance(frozen, Tip(*bones)), 0.0f, 1e-4f) << "off: the bones stay as they were";
    // Enabling only marks the reset; the bones go back during the next late frame.
    bones->SetEnabled(true);
    // With stiffness also at 0, nothing moves the chain in the step that follows the reset, so the
    // tip must be exactly at rest.
    bones->SetGravity(Vector3::Zero());
    Step(1, 1.0f / 60.0f);
    EXPECT_NEAR(Vector3::Distance(Tip(*bones), Vector3(0.2f, 0, 0)), 0.0f, 1e-4f);

    // A destroyed collider or bone is skipped.
    SpringBoneCollider* shape = Collider(SpringBoneCollider::Shape::Sphere, Vector3(0.2f, 0, 0));
    bones->SetColliders({shape});
    Object::Destroy(shape->GetGameObject());
    // The joint list is not rebuilt when a transform goes away. Its entry stays and is skipped in
    // each step, which is why the count below is still 3.
    Object::Destroy(TipTransform(*bones)->GetGameObject());
    Step(3, 1.0f / 60.0f);
    EXPECT_EQ(bones->BoneCount(), 3);
}

}  // namespace
}  // namespace engine
