/*
 * Exercises Mesh through its public calls on a four-vertex quad: rejected input, 16-bit index
 * reach, sub-mesh ranges, recalculated normals, bounds and tangents, and combining. MakeQuad
 * builds a fresh mesh for each test that asks for one, so changes in one test do not reach
 * another.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// A unit quad in the XY plane, front face towards -z (clockwise as seen from -z).
std::shared_ptr<Mesh> MakeQuad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // Each texture coordinate equals its vertex's x and y, which makes the tangent point along +x.
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    return mesh;
}

TEST(Mesh, RejectsIndicesOutsideTheVerticesAndPerVertexArraysOfTheWrongLength) {
    auto mesh = MakeQuad();
    EXPECT_THROW(mesh->SetTriangles({0, 1, 4}), std::out_of_range);
    // Two indices are no whole triangle, so the length is refused although both indices exist.
    EXPECT_THROW(mesh->SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh->SetNormals({{0, 0, 1}}), std::invalid_argument);
    EXPECT_THROW(mesh->SetUVs(8, std::vector<Vector2>{}), std::out_of_range);
    EXPECT_EQ(mesh->TriangleCount(), 2);  // failed calls changed nothing
}

TEST(Mesh, SixteenBitIndicesStopAtTheirReach) {
    Mesh mesh;
    std::vector<Vector3> many(70000);
    EXPECT_THROW(mesh.SetVertices(many), std::invalid_argument);
    // 70,000 vertices exceed the 65,536 of 16-bit indices, so the format has to change before the
    // positions are set.
    mesh.SetIndexFormat(IndexFormat::UInt32);
    mesh.SetVertices(many);
    EXPECT_THROW(mesh.SetIndexFormat(IndexFormat::UInt16), std::invalid_argument);
    mesh.SetTriangles({0, 1, 69999});
    EXPECT_EQ(mesh.Indices()[2], 69999u);
}

TEST(Mesh, SubMeshesKeepTheirOwnRanges) {
    auto mesh = MakeQuad();
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 2, 1}, 0);
    mesh->SetTriangles({2, 3, 1}, 1);
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{2, 3, 1}));
    mesh->SetTriangles({0, 2, 1, 2, 3, 1}, 0);
    // Sub-mesh 0 grew from 3 to 6 indices, which moves the start of sub-mesh 1 from 3 to 6 while
    // its contents stay.
    EXPECT_EQ(mesh->GetSubMesh(1).indexStart, 6);
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{2, 3, 1}));
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(mesh->TriangleCount(), 2);
}

TEST(Mesh, RecalculatesNormalsTowardsTheFrontAndBoundsAroundTheVertices) {
    auto mesh = MakeQuad();
    mesh->RecalculateNormals();
    // For triangle 0, 2, 1 the edges are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0,
    // -1).
    for (const Vector3& n : mesh->Normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->GetBounds().center, Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(mesh->GetBounds().extents, Vector3(0.5f, 0.5f, 0));
    mesh->RecalculateTangents();
    EXPECT_EQ(mesh->Tangents()[0], Vector4(1, 0, 0, mesh->Tangents()[0].w));
}

TEST(Mesh, CombinePlacesEachMeshByItsMatrixAndMergesOrSeparatesSubMeshes) {
    auto quad = MakeQuad();
    Mesh combined;
    combined.CombineMeshes(
            {{quad.get(), 0, Matrix4x4::Identity()}, {quad.get(), 0, Matrix4x4::Translate(Vector3(2, 0, 0))}});
    ASSERT_EQ(combined.VertexCount(), 8);
    // Vertex 5 is the second quad's vertex 1: (1, 0, 0) moved by 2 along x.
    EXPECT_EQ(combined.Vertices()[5], Vector3(3, 0, 0));
    EXPECT_EQ(combined.GetTriangles(0)[6], 4);  // second quad's indices shifted past the first
    EXPECT_EQ(combined.UV()[5], Vector2(1, 0));
    EXPECT_EQ(combined.GetBounds().center, Vector3(1.5f, 0.5f, 0));

    Mesh separate;
    separate.CombineMeshes({{quad.get(), 0, Matrix4x4::Identity()}, {quad.get(), 0, Matrix4x4::Identity()}}, false);
    EXPECT_EQ(separate.SubMeshCount(), 2);
}

}  // namespace
}  // namespace engine
