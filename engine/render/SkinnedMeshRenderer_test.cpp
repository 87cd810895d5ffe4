/*
 * Checks skinning on a four-corner quad with two bones: full weight on either bone, an even split,
 * and the fallback once a bone is destroyed.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "testing/EngineFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace engine {
namespace {

using SkinnedMeshRendererTest = test::EngineFixture;

TEST_F(SkinnedMeshRendererTest, BakeMovesEachVertexByItsWeightedBones) {
    GameObject* body = GameObject::Create("Body");
    GameObject* a = GameObject::Create("BoneA", body->GetTransform());
    GameObject* b = GameObject::Create("BoneB", body->GetTransform());
    auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(test::MakeQuadMesh(2.0f));  // corners at (+-1, +-1, 0)
    skinned->SetBones({a->GetTransform(), b->GetTransform()});
    // Body and bones start at the origin, so identity is the right inverse for both.
    skinned->SetBindPoses({Matrix4x4::Identity(), Matrix4x4::Identity()});
    // onA keeps the default record, which is full weight on bone index 0.
    BoneWeight onA, onB, half;
    onB.boneIndex = {1, 0, 0, 0};
    half.boneIndex = {0, 1, 0, 0};
    half.weight = {0.5f, 0.5f, 0, 0};
    // One record per quad vertex, in vertex order. Vertex 2 mixes bone A's z of 0 with bone B's 2:
    // 0.5 x 0 + 0.5 x 2 = 1.
    skinned->SetBoneWeights({onA, onB, half, onA});

    b->GetTransform()->SetLocalPosition(Vector3(0, 0, 2));
    Mesh baked;
    skinned->BakeMesh(baked);
    ASSERT_EQ(baked.VertexCount(), 4);
    EXPECT_EQ(baked.Vertices()[0], Vector3(-1, -1, 0));  // bone A at rest
    EXPECT_EQ(baked.Vertices()[1], Vector3(1, -1, 2));   // follows bone B
    EXPECT_EQ(baked.Vertices()[2], Vector3(-1, 1, 1));   // half way
    EXPECT_EQ(baked.TriangleCount(), 2);
    EXPECT_EQ(baked.UV()[1], Vector2(1, 0));

    Object::DestroyImmediate(b);  // a lost bone leaves its share at the rest pose
    skinned->BakeMesh(baked);
    // Index 1 no longer resolves to a bone, so z falls from 2 back to the modelled 0.
    EXPECT_EQ(baked.Vertices()[1], Vector3(1, -1, 0));
}

}  // namespace
}  // namespace engine
