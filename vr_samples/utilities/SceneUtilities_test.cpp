/*
 * Checks the follow, stretch, turn and mesh-merge components by building small scenes in code,
 * stepping frames and reading transforms and meshes back. Objects are wired before the frames that
 * exercise them, because the components act from their start and frame callbacks.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "testing/CubeMesh.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/utilities/FollowTransform.h"
#include "vr_samples/utilities/RotateTowards.h"
#include "vr_samples/utilities/ScaleBetweenPoints.h"
#include "vr_samples/utilities/StaticBatch.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector3;

class SceneUtilitiesTest : public CombatFixture {};

TEST_F(SceneUtilitiesTest, FollowingScalingAndTurningTowardTargets) {
    auto* follower = engine::GameObject::Create("Follower")->AddComponent<FollowTransform>();
    follower->GetTransform()->SetPosition(Vector3(1, 2, 3));
    Frames();
    EXPECT_EQ(follower->GetTransform()->Position(), Vector3(1, 2, 3)) << "stays without a target";
    auto* target = engine::GameObject::Create("Target");
    // The target differs in both place and heading, so a follower that copied just one of them
    // would fail.
    target->GetTransform()->SetPositionAndRotation(Vector3(4, 0, 0), engine::Quaternion::Euler(0, 90, 0));
    follower->FollowTarget = target->GetTransform();
    Frames();
    EXPECT_EQ(follower->GetTransform()->Position(), Vector3(4, 0, 0));
    EXPECT_LT(engine::Quaternion::Angle(follower->GetTransform()->Rotation(), target->GetTransform()->Rotation()),
              0.01f);

    auto* stretch = engine::GameObject::Create("Stretch")->AddComponent<ScaleBetweenPoints>();
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    a->GetTransform()->SetPosition(Vector3(0, 1, 0));
    b->GetTransform()->SetPosition(Vector3(0, 1, 4));
    stretch->Begin = a->GetTransform();
    stretch->End = b->GetTransform();
    Frames();
    EXPECT_FLOAT_EQ(stretch->GetTransform()->LocalScale().z, 4.0f);
    EXPECT_EQ(stretch->GetTransform()->Position(), Vector3(0, 1, 2));
    // Both ends now coincide, the zero-length case: the distance is 0, so z must collapse to 0 and
    // not keep the earlier 4.
    b->GetTransform()->SetPosition(Vector3(0, 1, 0));
    Frames();
    EXPECT_FLOAT_EQ(stretch->GetTransform()->LocalScale().z, 0.0f) << "both ends at one point";

    // Facing away from its target, it turns one radian per second.
    auto* turner = engine::GameObject::Create("Turner")->AddComponent<RotateTowards>();
    auto* ahead = engine::GameObject::Create("Ahead");
    // The turner stands at the origin facing +z, so this target is 180 degrees away and one second
    // of turning cannot reach it.
    ahead->GetTransform()->SetPosition(Vector3(0, 0, -10));
    turner->TargetTransform = ahead->GetTransform();
    RunFor(1.0f);
    const float turned = engine::Vector3::Angle(Vector3::Forward(), turner->GetTransform()->Forward());
    // One radian is 180 / pi, about 57.3 degrees; the margin leaves room for the separate frame
    // steps that make up the turn.
    EXPECT_NEAR(turned, 57.3f, 1.5f);
}

TEST_F(SceneUtilitiesTest, StaticBatchMergesChildMeshesOnlyWithAMaterial) {
    // Builds a root at x = 5 with two cubes at local x 0 and 2. The merger is added last, so the
    // hierarchy is complete before it starts.
    auto make = [](const char* name) {
        auto* root = engine::GameObject::Create(name);
        root->GetTransform()->SetPosition(Vector3(5, 0, 0));
        for (float x : {0.0f, 2.0f}) {
            auto* child = engine::GameObject::Create("Cube", root->GetTransform());
            child->GetTransform()->SetLocalPosition(Vector3(x, 0, 0));
            child->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::test::MakeCubeMesh());
        }
        return root->AddComponent<StaticBatch>();
    };
    StaticBatch* without = make("Without");
    StaticBatch* with = make("With");
    // Assigned before the first frame, because the merge runs once in OnStarted and reads the
    // material there.
    with->CombineMaterial = std::make_shared<engine::Material>(nullptr, "Combined");
    Frames();
    EXPECT_EQ(without->GetComponent<engine::MeshFilter>(), nullptr) << "nothing changes without a material";
    EXPECT_TRUE(without->GetTransform()->GetChild(1)->GetGameObject()->ActiveSelf());

    auto* merged = with->GetComponent<engine::MeshFilter>();
    ASSERT_NE(merged, nullptr);
    // Child 1 is the one to look at: the root has no mesh filter of its own yet, so index 0 of the
    // merger's list is child 0, which its loop passes over.
    EXPECT_FALSE(with->GetTransform()->GetChild(1)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(merged->SharedMesh()->VertexCount(), engine::test::MakeCubeMesh()->VertexCount())
            << "the first mesh found is left out";
    EXPECT_EQ(with->GetTransform()->Position(), Vector3(5, 0, 0)) << "its pose is restored";
}

}  // namespace
}  // namespace Voq::Samples::test
