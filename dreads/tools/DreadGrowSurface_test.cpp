/*
 * Checks the triangle maths on a unit right triangle, where weights can be read off as x and y,
 * and then a whole surface in a registry scene. The scene test moves and scales the object, so an
 * answer left in local space would fail.
 */
#include "dreads/tools/DreadGrowSurface.h"

#include <gtest/gtest.h>

#include "dreads/stem/DreadStemTestScene.h"
#include "engine/render/Mesh.h"

namespace Game {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(DreadGrowSurfaceMath, ClosestPointsFallOnTheFaceAnEdgeOrACorner) {
    const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    const struct {
        Vector3 p;
        Vector3 expected;
    } cases[] = {
            {{0.25f, 0.25f, 1}, {0.25f, 0.25f, 0}},  // above the face
            {{0.5f, -1, 0.3f}, {0.5f, 0, 0}},        // beyond edge ab
            {{-1, 0.5f, 0}, {0, 0.5f, 0}},           // beyond edge ac
            {{1, 1, 0}, {0.5f, 0.5f, 0}},            // beyond edge bc
            {{-1, -1, 0}, a},
            {{2, -0.5f, 0}, b},
            {{-0.5f, 3, 0}, c},
    };
    for (const auto& k : cases) {
        const Vector3 q = DreadGrowSurface::EvalClosestPointOnTriangle(k.p, a, b, c);
        EXPECT_NEAR((q - k.expected).Magnitude(), 0.0f, 1e-6f) << k.p.x << "," << k.p.y << "," << k.p.z;
    }
    // The height of 5 above the face must not matter: the weights are those of the foot point, x =
    // 0.2 and y = 0.3.
    const Vector2 vw = DreadGrowSurface::EvalClosestPointBarCordOnTriangle(a, b, c, Vector3(0.2f, 0.3f, 5));
    EXPECT_NEAR(vw.x, 0.2f, 1e-6f);
    EXPECT_NEAR(vw.y, 0.3f, 1e-6f);
}

TEST(DreadGrowSurfaceMath, RaysHitTrianglesThroughTheirPrecomputedPlanes) {
    const std::vector<Vector3> p{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const auto tri = DreadGrowSurface::ComputeIsectTriData(p, 0, 1, 2);
    float d = 0.0f;
    Vector2 uv;
    ASSERT_TRUE(DreadGrowSurface::IsectTriangle(tri, engine::Ray(Vector3(0.2f, 0.3f, 2), Vector3(0, 0, -1)), d, uv));
    EXPECT_NEAR(d, 2.0f, 1e-6f);
    EXPECT_NEAR(uv.x, 0.2f, 1e-6f);
    EXPECT_NEAR(uv.y, 0.3f, 1e-6f);
    // The weights of b and c would add up to 1.6, leaving -0.6 for a, so the signs differ and the
    // ray misses.
    EXPECT_FALSE(DreadGrowSurface::IsectTriangle(tri, engine::Ray(Vector3(0.8f, 0.8f, 2), Vector3(0, 0, -1)), d, uv));
    EXPECT_FALSE(DreadGrowSurface::IsectTriangle(tri, engine::Ray(Vector3(0.2f, 0.2f, 2), Vector3(1, 0, 0)), d, uv))
            << "a ray along the plane never hits";
    // Two indices cannot form a triangle, so the call must throw before it reads any position.
    const std::vector<int> bad{0, 1};
    try {
        DreadGrowSurface::ComputeIsectTriDataArray(bad, p);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Triangle indices array length is not a multiple of three.");
    }
}

class DreadGrowSurfaceTest : public test::DreadStemFixture {};

TEST_F(DreadGrowSurfaceTest, AScalpAnswersInWorldSpaceAndTheFirstOfEqualTrianglesWins) {
    // Two coincident triangles with different normals: the first in index order
    // is taken.
    auto mesh = std::make_shared<engine::Mesh>("Scalp");
    mesh->SetVertices({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {-1, 0, -1}, {1, 0, -1}, {0, 0, 1}});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 2, 1, 3, 5, 4});
    DreadGrowSurface* surface = nullptr;
    {
        // OnCreated reads the mesh, so the scope holds the component's start back until
        // surfaceMesh has been assigned.
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::Create("Scalp");
        go->GetTransform()->SetPosition(Vector3(0, 2, 0));
        go->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
        surface = go->AddComponent<DreadGrowSurface>();
        surface->surfaceMesh = mesh;
    }
    EXPECT_EQ(registry->GrowSurfaces(), (std::vector<DreadGrowSurface*>{surface}));
    // The point is (0.25, 0.5, 0.05) in local space. Its foot on the face, (0.25, 0, 0.05),
    // doubles and rises by 2 to give the expected point.
    const auto [q, n] = surface->EvalClosestPointOnSurface(Vector3(0.5f, 3, 0.1f));
    EXPECT_NEAR((q - Vector3(0.5f, 2, 0.1f)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((n - Vector3(0, 1, 0)).Magnitude(), 0.0f, 1e-5f) << "the first triangle's normal";
    // Locally this is (-2.5, 0, -2.5), closest to the corner (-1, 0, -1), which lands at (-2, 2,
    // -2) in the world.
    const auto [corner, cornerNormal] = surface->EvalClosestPointOnSurface(Vector3(-5, 2, -5));
    EXPECT_NEAR((corner - Vector3(-2, 2, -2)).Magnitude(), 0.0f, 1e-5f);

    float d = 0.0f;
    Vector3 hit, hitNormal;
    ASSERT_TRUE(surface->EvalMeshRaycast(engine::Ray(Vector3(0, 5, 0), Vector3(0, -1, 0)), d, hit, hitNormal));
    // The local distance is 1.5; the scale of 2 makes it 3, the drop from y = 5 to y = 2.
    EXPECT_NEAR(d, 3.0f, 1e-4f) << "the distance in world units";
    EXPECT_NEAR((hit - Vector3(0, 2, 0)).Magnitude(), 0.0f, 1e-5f);
    surface->SetEnabled(false);
    // Disabling alone must take the surface off the registry's list, without destroying it.
    EXPECT_TRUE(registry->GrowSurfaces().empty());
}

}  // namespace
}  // namespace Game
