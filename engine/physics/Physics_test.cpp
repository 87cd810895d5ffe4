#include "engine/physics/Physics.h"

#include <gmock/gmock.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "testing/PhysicsTestScene.h"
#include "engine/render/Mesh.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using test::MakeBall;
using test::MakeBox;

class QueryTest : public engine::test::EngineFixture {
protected:
    // A 2 x 2 quad in the xy plane facing -z (towards a camera at negative z), uv (0,0) at (-1,-1), (1,1) at (1,1).
    static std::shared_ptr<Mesh> Quad() {
        auto mesh = std::make_shared<Mesh>("Quad");
        mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
        mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        return mesh;
    }
};

TEST_F(QueryTest, RayOnTexturedMeshReturnsTheTextureCoordinate) {
    GameObject* o = GameObject::Create("Quad");
    o->GetTransform()->SetPosition({10, 0, 5});
    o->GetTransform()->SetLocalScale({2, 3, 1});  // world quad spans x 8..12, y -3..3
    auto* collider = o->AddComponent<MeshCollider>();
    collider->SetSharedMesh(Quad());
    struct Case {
        float x, y;
        Vector2 uv;
    } cases[] = {
            {10, 0, {0.5f, 0.5f}},
            {11, -1.5f, {0.75f, 0.25f}},
            {8.4f, 2.7f, {0.1f, 0.95f}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.x, c.y, 0}, Vector3::Forward(), hit, 100));
        EXPECT_EQ(hit.collider, collider);
        EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
        EXPECT_NEAR(hit.TextureCoord().x, c.uv.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(hit.TextureCoord().y, c.uv.y, 1e-4f) << c.x << "," << c.y;
        EXPECT_GE(hit.triangleIndex, 0);
        Vector3 w = hit.BarycentricCoordinate();
        EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(hit.normal.z), 1.0f, 1e-4f);
    }
    RaycastHit miss;
    EXPECT_FALSE(Physics::Raycast({13, 0, 0}, Vector3::Forward(), miss, 100));

    // An unlimited ray from far away is as precise as a short one.
    RaycastHit far;
    ASSERT_TRUE(Physics::Raycast({11, -1.5f, -3000}, Vector3::Forward(), far));
    EXPECT_NEAR(far.distance, 3005.0f, 1e-3f);
    EXPECT_NEAR(far.TextureCoord().x, 0.75f, 1e-4f);
    EXPECT_NEAR(far.TextureCoord().y, 0.25f, 1e-4f);
}

TEST_F(QueryTest, LayerMaskIgnoreRaycastLayerAndTriggerRule) {
    BoxCollider* near = MakeBox("Near", {0, 0, 2}, {1, 1, 1});
    BoxCollider* far = MakeBox("Far", {0, 0, 6}, {1, 1, 1});
    far->GetGameObject()->SetLayer(5);
    RaycastHit hit;
    auto cast = [&](int mask, QueryTriggerInteraction q) {
        return Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100, mask, q) ? hit.collider : nullptr;
    };
    EXPECT_EQ(cast(Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal), near);
    EXPECT_EQ(cast(1 << 5, QueryTriggerInteraction::UseGlobal), far);

    near->GetGameObject()->SetLayer(2);  // "ignore raycast"
    EXPECT_EQ(cast(Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal), far);
    EXPECT_EQ(cast(Physics::AllLayers, QueryTriggerInteraction::UseGlobal), near);

    near->GetGameObject()->SetLayer(0);
    near->SetIsTrigger(true);
    EXPECT_EQ(cast(Physics::AllLayers, QueryTriggerInteraction::Collide), near);
    EXPECT_EQ(cast(Physics::AllLayers, QueryTriggerInteraction::Ignore), far);
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(cast(Physics::AllLayers, QueryTriggerInteraction::UseGlobal), far);

    std::vector<RaycastHit> all = Physics::RaycastAll(Ray(Vector3::Zero(), Vector3::Forward()), 100, Physics::AllLayers,
                                                      QueryTriggerInteraction::Collide);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, far);
    EXPECT_NEAR(all[1].distance, 5.5f, 1e-3f);
}

TEST_F(QueryTest, HitsReportTheAttachedBody) {
    Rigidbody* ball = MakeBall("Ball", {0, 0, 4});
    ball->SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
    EXPECT_EQ(hit.rigidbody, ball);
    EXPECT_EQ(hit.transform, ball->GetTransform());
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-3f);
}

TEST_F(QueryTest, SphereCastAndOverlapSphere) {
    BoxCollider* wall = MakeBox("Wall", {0, 0, 5}, {4, 4, 1});
    BoxCollider* side = MakeBox("Side", {3, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3::Zero(), 0.5f, Vector3::Forward(), hit, 10));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f) << "the sphere's front touches the wall face at z = 4.5";
    // A ray from x = 1.8 passes the wall's edge region but a sphere of 0.5 still clips it.
    EXPECT_FALSE(Physics::Raycast({2.2f, 0, 0}, Vector3::Forward(), 10));
    EXPECT_TRUE(Physics::SphereCast({2.2f, 0, 0}, 0.5f, Vector3::Forward(), hit, 10));

    EXPECT_THAT(Physics::OverlapSphere({2, 0, 0}, 0.6f), ::testing::ElementsAre(side));
    EXPECT_THAT(Physics::OverlapSphere({1, 0, 0}, 0.4f), ::testing::IsEmpty());
    EXPECT_THAT(Physics::OverlapSphere({2, 0, 0}, 0.49f), ::testing::IsEmpty()) << "a near miss is no overlap";
    EXPECT_THAT(Physics::OverlapSphere({1.5f, 0, 3}, 4.0f), ::testing::UnorderedElementsAre(side, wall));

    // The list form replaces what the list held and keeps its storage.
    std::vector<Collider*> found{wall, wall, wall};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 0.6f, found), 1);
    EXPECT_THAT(found, ::testing::ElementsAre(side));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 0.4f, found), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_GE(found.capacity(), 3u);
}

TEST_F(QueryTest, ConvexMeshCollidesAndHasAClosestPoint) {
    // A unit cube as a mesh, convex: a ball lands on it and the closest point clamps to its faces.
    auto cube = std::make_shared<Mesh>("Cube");
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    cube->SetVertices(v);
    cube->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                        2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    GameObject* o = GameObject::Create("Block");
    o->GetTransform()->SetLocalScale({4, 1, 4});
    auto* block = o->AddComponent<MeshCollider>();
    block->SetSharedMesh(cube);
    block->SetConvex(true);
    Rigidbody* ball = MakeBall("Ball", {0, 3, 0});
    Step(150, 0.02f);
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.03f) << "resting on the block's top at y = 0.5";
    EXPECT_NEAR((block->ClosestPoint({0, 5, 0}) - Vector3(0, 0.5f, 0)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(block->ClosestPoint({1, 0, 1}), Vector3(1, 0, 1)) << "inside";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.5f, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider, block);
    EXPECT_EQ(hit.triangleIndex, -1) << "hull hits carry no triangle";
}

TEST_F(QueryTest, RayHitsOnPrimitivesLieOnTheTrueSurface) {
    // Rotated, scaled, off-centre and body-attached primitives: point, normal and distance are the exact surface
    // values, with no collision margin showing.
    GameObject* boxObject = GameObject::Create("Box");
    boxObject->GetTransform()->SetPosition({0, 0, 0});
    boxObject->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
    boxObject->GetTransform()->SetLocalScale({2, 1, 1});
    auto* box = boxObject->AddComponent<BoxCollider>();
    box->SetSize({1, 0.5f, 1});
    box->SetCenter({0, 0.25f, 0});  // top face at y = 0.5

    GameObject* ballObject = GameObject::Create("Ball");
    ballObject->GetTransform()->SetPosition({10, 0, 0});
    ballObject->GetTransform()->SetLocalScale({2, 2, 2});
    auto* ball = ballObject->AddComponent<SphereCollider>();
    ball->SetRadius(0.5f);  // radius 1 in the world

    GameObject* pillObject = GameObject::Create("Pill");
    pillObject->GetTransform()->SetPosition({20, 0, 0});
    pillObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* pill = pillObject->AddComponent<CapsuleCollider>();
    pill->SetRadius(0.5f);
    pill->SetHeight(3);  // caps' centres at y = -1 and 1

    const float capY = 1 + std::sqrt(0.25f - 0.3f * 0.3f);
    const float ballY = std::sqrt(1 - 0.6f * 0.6f);
    struct Case {
        const char* name;
        Collider* collider;
        Vector3 origin, direction, point, normal;
    } cases[] = {
            {"box top", box, {0.4f, 5, 0.2f}, Vector3::Down(), {0.4f, 0.5f, 0.2f}, Vector3::Up()},
            // The turned box is entered through its narrow face, half a metre from its centre along the ray's
            // local slant: the ray crosses local z = -0.5 at one metre.
            {"box side",
             box,
             {-5, 0.2f, 0},
             Vector3::Right(),
             {-1, 0.2f, 0},
             Quaternion::Euler(0, 30, 0) * Vector3::Back()},
            {"ball", ball, {10.6f, 5, 0}, Vector3::Down(), {10.6f, ballY, 0}, Vector3(0.6f, ballY, 0)},
            {"capsule side", pill, {25, 0.3f, 0}, Vector3::Left(), {20.5f, 0.3f, 0}, Vector3::Right()},
            {"capsule cap",
             pill,
             {20.3f, 5, 0},
             Vector3::Down(),
             {20.3f, capY, 0},
             Vector3(0.3f, capY - 1, 0).Normalized()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 100));
        EXPECT_EQ(hit.collider, c.collider);
        EXPECT_NEAR((hit.point - c.point).Magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR(hit.distance, (c.point - c.origin).Magnitude(), 1e-4f);
        EXPECT_GT(Vector3::Dot(hit.normal, c.normal.Normalized()), 1.0f - 1e-6f)
                << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
    }
    // A ray that passes within the margin of the surface, but not through it, misses.
    EXPECT_FALSE(Physics::Raycast({11.005f, 5, 0}, Vector3::Down(), 100));
    // Every hit along a ray is exact too.
    std::vector<RaycastHit> all = Physics::RaycastAll(Ray({-5, 5, 0}, Vector3(1, -1, 0).Normalized()), 100);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all[0].point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(all[0].distance, 4.5f * std::sqrt(2.0f), 1e-4f);
}

TEST_F(QueryTest, QueriesSeeEveryKindOfChangeMadeThisFrame) {
    // Two boxes on the +z axis under their own parents and a kinematic body's box off to the side; each change below
    // is followed by a query in the same frame, with no step between, and must show in it.
    GameObject* nearRig = GameObject::Create("NearRig");
    BoxCollider* near = MakeBox("Near", {0, 0, 3}, {1, 1, 1});
    near->GetTransform()->SetParent(nearRig->GetTransform());
    BoxCollider* far = MakeBox("Far", {0, 0, 40}, {1, 1, 1});
    GameObject* tool = GameObject::Create("Tool");
    tool->GetTransform()->SetPosition({5, 0, 0});
    auto* body = tool->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* tip = GameObject::Create("Tip", tool->GetTransform());
    tip->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    Step(1, 0.02f);
    auto distance = [](int layerMask = Physics::DefaultRaycastLayers) {
        RaycastHit hit;
        return Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100, layerMask) ? hit.distance : -1.0f;
    };
    auto hitsTool = [] { return Physics::Raycast({0, 0, 10}, Vector3::Right(), 100); };
    EXPECT_NEAR(distance(), 2.5f, 1e-3f);
    ASSERT_FALSE(hitsTool());

    near->GetTransform()->SetPosition({0, 0, 8});  // the collider's own transform
    EXPECT_NEAR(distance(), 7.5f, 1e-3f);
    nearRig->GetTransform()->SetPosition({0, 0, -2});  // an ancestor
    EXPECT_NEAR(distance(), 5.5f, 1e-3f);
    nearRig->GetTransform()->SetLocalScale({3, 3, 3});  // a scale from above: 3 m box, centre at 3 x 8 - 2
    EXPECT_NEAR(distance(), 20.5f, 1e-3f);
    near->GetGameObject()->SetLayer(8);  // the object's layer
    EXPECT_NEAR(distance(~(1 << 8)), 39.5f, 1e-3f) << "the far box, the near one left the mask";
    EXPECT_NEAR(distance(1 << 8), 20.5f, 1e-3f);
    near->GetTransform()->SetParent(nullptr, false);  // a new parent, keeping the local pose
    EXPECT_NEAR(distance(1 << 8), 7.5f, 1e-3f);

    tool->GetTransform()->SetPosition({5, 0, 10});  // a body's transform
    EXPECT_TRUE(hitsTool());
    tip->GetTransform()->SetLocalPosition({0, 0, 3});  // a collider's place in its body
    EXPECT_FALSE(hitsTool());
    EXPECT_TRUE(Physics::Raycast({0, 0, 13}, Vector3::Right(), 100));

    // A changed transform destroyed before any query: the next one neither sees it nor trips over it.
    far->GetTransform()->SetPosition({0, 0, 30});
    EXPECT_NEAR(distance(~(1 << 8)), 29.5f, 1e-3f);
    far->GetTransform()->SetPosition({0, 0, 35});
    Object::DestroyImmediate(far->GetGameObject());
    EXPECT_NEAR(distance(~(1 << 8)), -1.0f, 1e-3f);
    EXPECT_NEAR(distance(1 << 8), 7.5f, 1e-3f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(QueryTest, RaysStartingWithinTheCollisionMarginStillHitTheSurface) {
    // A 1 cm ray across a big box's top face and a long one from 1 cm above it (Bullet alone misses both: they start
    // within the margin); rays that start inside or end above the surface still miss.
    GameObject* floorObject = GameObject::Create("Floor");
    floorObject->GetTransform()->SetPosition({0, -0.5f, 0});
    floorObject->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    struct Case {
        Vector3 origin;
        float length;
        bool hits;
        float distance;
    };
    const Case cases[] = {
            {{2, 0.005f, 3}, 0.01f, true, 0.005f}, {{2, 0.03f, 3}, 0.04f, true, 0.03f},
            {{2, 0.01f, 3}, 20.0f, true, 0.01f},   {{2, 0.0f, 3}, 1.0f, true, 0.0f},  // from the surface itself
            {{2, 0.02f, 3}, 0.01f, false, 0},                                         // ends above the surface
            {{2, -0.005f, 3}, 0.01f, false, 0},                                       // starts inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.y);
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(c.origin, Vector3::Down(), hit, c.length), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-5);
    }
}

}  // namespace
}  // namespace engine
