#include "engine/physics/Collider.h"

#include <gmock/gmock.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "testing/CubeMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "testing/PhysicsTestScene.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using test::ContactRecorder;
using test::MakeBall;
using test::MakeBox;
using ::testing::ElementsAre;

constexpr float kStep = 0.02f;

class ContactCallsTest : public engine::test::EngineFixture {
protected:
    // A trigger volume at the origin and a ball that a test drives through it.
    void SetUpTriggerPass() {
        zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        zoneCalls = zone->GetGameObject()->AddComponent<ContactRecorder>();
        ball = MakeBall("Ball", {-3, 0, 0});
        ball->SetUseGravity(false);
        ballCalls = ball->GetGameObject()->AddComponent<ContactRecorder>();
        Step(1, kStep);
        ball->SetVelocity({5, 0, 0});
    }
    BoxCollider* zone = nullptr;
    Rigidbody* ball = nullptr;
    ContactRecorder* zoneCalls = nullptr;
    ContactRecorder* ballCalls = nullptr;
};

TEST_F(ContactCallsTest, TriggerEntersStaysAndExitsOncePerOverlap) {
    SetUpTriggerPass();
    Step(80, kStep);  // 1.6 s at 5 m/s: from x = -3 through the zone to x = 5
    EXPECT_THAT(zoneCalls->calls, ElementsAre("TriggerEnter:Ball", "TriggerExit:Ball"));
    EXPECT_THAT(ballCalls->calls, ElementsAre("TriggerEnter:Zone", "TriggerExit:Zone"));
    // Overlap lasts while the ball's centre is within 1.5 m of the zone's centre: 3 m at 5 m/s, 30 steps.
    EXPECT_NEAR(zoneCalls->stays, 29, 2);
    EXPECT_TRUE(ballCalls->collisions.empty()) << "a trigger has no collision calls";

    ball->SetVelocity({-5, 0, 0});
    Step(80, kStep);
    EXPECT_EQ(zoneCalls->calls.size(), 4u) << "a second pass is a second overlap";
}

TEST_F(ContactCallsTest, DeactivatedOrDestroyedObjectSendsNoExit) {
    SetUpTriggerPass();
    Step(30, kStep);  // the ball is inside the zone now
    ASSERT_THAT(zoneCalls->calls, ElementsAre("TriggerEnter:Ball"));
    ball->GetGameObject()->SetActive(false);
    Step(5, kStep);
    EXPECT_THAT(zoneCalls->calls, ElementsAre("TriggerEnter:Ball"));

    // Back on inside the zone: a fresh enter, then destroying it sends nothing either.
    ball->GetGameObject()->SetActive(true);
    Step(1, kStep);
    EXPECT_THAT(zoneCalls->calls, ElementsAre("TriggerEnter:Ball", "TriggerEnter:Ball"));
    Object::Destroy(ball->GetGameObject());
    Step(5, kStep);
    EXPECT_EQ(zoneCalls->calls.size(), 2u);
}

TEST_F(ContactCallsTest, KinematicBodyTriggerMeetsStaticColliders) {
    // A moving trigger on a kinematic body (a tool tip, say) passing a static box: the body's object hears too.
    BoxCollider* post = MakeBox("Post", {0, 0, 0}, {1, 1, 1});
    GameObject* tool = GameObject::Create("Tool");
    tool->GetTransform()->SetPosition({-3, 0, 0});
    auto* body = tool->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* tip = GameObject::Create("Tip", tool->GetTransform());
    tip->GetTransform()->SetLocalPosition({0.5f, 0, 0});
    auto* sensor = tip->AddComponent<SphereCollider>();
    sensor->SetRadius(0.25f);
    sensor->SetIsTrigger(true);
    auto* toolCalls = tool->AddComponent<ContactRecorder>();
    auto* postCalls = post->GetGameObject()->AddComponent<ContactRecorder>();
    for (int i = 0; i < 60; ++i) {
        body->MovePosition(body->Position() + Vector3(0.1f, 0, 0));
        Step(1, kStep);
    }
    EXPECT_THAT(toolCalls->calls, ElementsAre("TriggerEnter:Post", "TriggerExit:Post"));
    EXPECT_THAT(postCalls->calls, ElementsAre("TriggerEnter:Tip", "TriggerExit:Tip"));
    EXPECT_EQ(sensor->AttachedRigidbody(), body);
}

TEST_F(ContactCallsTest, KinematicSolidsAmongStaticCollidersCostNoContactSearchUntilTheyTurnDynamic) {
    // A kinematic tool whose box lies inside a static mesh, a static box and a static trigger zone.
    auto* head = GameObject::Create("Head")->AddComponent<MeshCollider>();
    head->SetSharedMesh(engine::test::MakeCubeMesh(2.0f));
    BoxCollider* post = MakeBox("Post", {0.4f, 0, 0}, {0.5f, 0.5f, 0.5f});
    MakeBox("Zone", {-0.4f, 0, 0}, {0.5f, 0.5f, 0.5f})->SetIsTrigger(true);
    GameObject* tool = GameObject::Create("Tool");
    tool->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 0.2f});
    auto* body = tool->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* toolCalls = tool->AddComponent<ContactRecorder>();
    auto* postCalls = post->GetGameObject()->AddComponent<ContactRecorder>();
    const detail::PhysicsWorld& world = detail::PhysicsSystem::Get().World();
    for (int i = 0; i < 5; ++i) {
        body->MovePosition({0, 0.01f * static_cast<float>(i % 2), 0});
        Step(1, kStep);
    }
    // Only the trigger makes a pair: neither the mesh nor the box could push the tool or report its contact.
    EXPECT_EQ(world.ContactSearchPairCount(), 1);
    EXPECT_THAT(toolCalls->calls, ElementsAre("TriggerEnter:Zone"));
    EXPECT_TRUE(postCalls->calls.empty());

    // A dynamic tool meets all three at once.
    body->SetIsKinematic(false);
    Step(1, kStep);
    EXPECT_EQ(world.ContactSearchPairCount(), 3);
    EXPECT_THAT(postCalls->calls, ElementsAre("CollisionEnter:Tool"));
    EXPECT_THAT(toolCalls->calls, ::testing::Contains("CollisionEnter:Post"));
}

TEST_F(ContactCallsTest, TriggerCapsuleEntersAndLeavesAMeshWallAtTheStepsItsShapeTouches) {
    // A thin trigger capsule across a closed mesh cube's wall (x = -1), carried 4 cm a step along x by a kinematic
    // body from x = -2. Capsules are exact in the search (the radius is the margin), so the capsule touches the wall
    // while its axis is within 5 cm of it: at x = -1.04, -1.0 and -0.96, the body's poses after steps 24 to 26; a
    // trigger on a body is searched at the pose its body had before the step, so the enter comes with step 25. Then
    // it is inside the hollow cube, touching no triangle, and leaves with step 28 (the full contact search kept a
    // point of the wall in its manifold and reported the capsule inside the wall to the end). The mesh stands alone
    // or is a part of a body.
    for (bool meshOnBody : {false, true}) {
        GameObject* head = GameObject::Create("Head");
        head->AddComponent<MeshCollider>()->SetSharedMesh(engine::test::MakeCubeMesh(2.0f));
        if (meshOnBody) head->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* focus = GameObject::Create("Focus");
        focus->GetTransform()->SetPosition({-2, 0, 0});
        auto* body = focus->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        auto* capsule = focus->AddComponent<CapsuleCollider>();
        capsule->SetIsTrigger(true);
        capsule->SetRadius(0.05f);
        capsule->SetHeight(0.8f);
        capsule->SetDirection(2);
        auto* calls = focus->AddComponent<ContactRecorder>();
        std::vector<std::pair<std::string, int>> events;
        int stays = 0;
        for (int step = 1; step <= 40; ++step) {
            body->MovePosition({-2 + 0.04f * static_cast<float>(step), 0, 0});
            const std::size_t before = calls->calls.size();
            Step(1, kStep);
            for (std::size_t i = before; i < calls->calls.size(); ++i) events.emplace_back(calls->calls[i], step);
            stays = calls->stays;
        }
        EXPECT_THAT(events, ElementsAre(std::pair<std::string, int>{"TriggerEnter:Head", 25},
                                        std::pair<std::string, int>{"TriggerExit:Head", 28}))
                << (meshOnBody ? "mesh on a body" : "static mesh");
        EXPECT_EQ(stays, 2) << (meshOnBody ? "mesh on a body" : "static mesh");
        Object::DestroyImmediate(head);
        Object::DestroyImmediate(focus);
    }
}

TEST_F(ContactCallsTest, CollisionRecordDescribesTheOtherSide) {
    BoxCollider* ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* groundCalls = ground->GetGameObject()->AddComponent<ContactRecorder>();
    Rigidbody* faller = MakeBall("Ball", {0, 2, 0});
    auto* fallerCalls = faller->GetGameObject()->AddComponent<ContactRecorder>();
    fallerCalls->SetEnabled(false);  // contact calls reach disabled components
    Step(60, kStep);

    ASSERT_THAT(fallerCalls->calls, ElementsAre("CollisionEnter:Ground"));
    const Collision& hit = fallerCalls->collisions.front();
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, ground->GetTransform());
    // Fell 1.5 m: about sqrt(2 g h) = 5.4 m/s, reported as the ground's velocity relative to the faller.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
    ASSERT_GE(hit.ContactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f) << "normal points towards the receiver";
    EXPECT_EQ(hit.GetContact(0).thisCollider, faller->GetComponent<Collider>());
    EXPECT_EQ(hit.GetContact(0).otherCollider, ground);
    EXPECT_GT(hit.impulse.y, 0.0f);
    EXPECT_GT(fallerCalls->collisionStays, 10);

    ASSERT_THAT(groundCalls->calls, ElementsAre("CollisionEnter:Ball"));
    EXPECT_EQ(groundCalls->collisions.front().rigidbody, faller);
    EXPECT_NEAR(groundCalls->collisions.front().GetContact(0).normal.y, -1.0f, 1e-3f);

    faller->SetVelocity({0, 8, 0});
    Step(10, kStep);
    EXPECT_THAT(fallerCalls->calls, ElementsAre("CollisionEnter:Ground", "CollisionExit:Ground"));
}

TEST_F(ContactCallsTest, ObjectDestroyedDuringDispatchReceivesNothing) {
    // The ball appears inside two zones at once; whichever zone hears first destroys it, so the other hears nothing.
    struct Destroyer : ContactRecorder {
        void OnTriggerEnter(Collider& other) override {
            ContactRecorder::OnTriggerEnter(other);
            Object::DestroyImmediate(other.GetGameObject());
        }
    };
    std::vector<Destroyer*> zones;
    for (float x : {-0.5f, 0.5f}) {
        BoxCollider* z = MakeBox("Zone", {x, 0, 0}, {2, 2, 2});
        z->SetIsTrigger(true);
        zones.push_back(z->GetGameObject()->AddComponent<Destroyer>());
    }
    ball = MakeBall("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    Step(3, kStep);
    EXPECT_EQ(zones[0]->calls.size() + zones[1]->calls.size(), 1u);
}

class LayerTest : public engine::test::EngineFixture {};

TEST_F(LayerTest, IgnoredLayersAndPairsFallThrough) {
    struct Case {
        const char* name;
        bool ignoreLayers;
        bool ignorePair;
        bool landed;
    } cases[] = {
            {"both collide", false, false, true},
            {"layers ignored", true, false, false},
            {"pair ignored", false, true, false},
    };
    for (const Case& c : cases) {
        BoxCollider* ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
        ground->GetGameObject()->SetLayer(8);
        Rigidbody* ball = MakeBall("Ball", {0, 1, 0});
        ball->GetGameObject()->SetLayer(9);
        Step(1, kStep);
        Physics::IgnoreLayerCollision(8, 9, c.ignoreLayers);
        Physics::IgnoreCollision(*ground, *ball->GetComponent<Collider>(), c.ignorePair);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), c.ignoreLayers) << c.name;
        Step(60, kStep);
        EXPECT_EQ(ball->Position().y > 0.4f, c.landed) << c.name;
        Object::DestroyImmediate(ground->GetGameObject());
        Object::DestroyImmediate(ball->GetGameObject());
        Physics::IgnoreLayerCollision(8, 9, false);
    }
}

TEST_F(LayerTest, ContactsAfterUnignoringResume) {
    BoxCollider* ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    Physics::IgnoreCollision(*ground, *ball->GetComponent<Collider>());
    Step(5, kStep);
    EXPECT_LT(ball->Position().y, 0.5f);
    Physics::IgnoreCollision(*ground, *ball->GetComponent<Collider>(), false);
    ball->SetPosition({0, 1.5f, 0});
    ball->SetVelocity(Vector3::Zero());
    Step(60, kStep);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.03f);
}

TEST_F(LayerTest, BoundsAndClosestPointFollowTheShape) {
    BoxCollider* box = MakeBox("Box", {1, 2, 3}, {2, 4, 6});
    Bounds b = box->GetBounds();
    EXPECT_NEAR(b.center.x, 1, 1e-3f);
    EXPECT_NEAR(b.extents.y, 2, 0.05f);
    struct Case {
        Vector3 query;
        Vector3 expected;
    } cases[] = {
            {{1, 2, 3}, {1, 2, 3}},    // inside: itself
            {{5, 2, 3}, {2, 2, 3}},    // beside a face
            {{5, 10, 10}, {2, 4, 6}},  // beyond a corner
    };
    for (const Case& c : cases) {
        Vector3 p = Physics::ClosestPoint(c.query, *box);
        EXPECT_NEAR((p - c.expected).Magnitude(), 0.0f, 1e-4f) << c.query.x << "," << c.query.y << "," << c.query.z;
    }
    auto* capsule = GameObject::Create("Capsule")->AddComponent<CapsuleCollider>();
    EXPECT_NEAR((capsule->ClosestPoint({0, 5, 0}) - Vector3(0, 1, 0)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((capsule->ClosestPoint({3, 0, 0}) - Vector3(0.5f, 0, 0)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(LayerTest, AMeshColliderWithoutAMeshTakesItsFiltersMesh) {
    GameObject* o = GameObject::Create("Authored");
    o->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeCubeMesh(1.0f));
    auto* collider = o->AddComponent<MeshCollider>();
    EXPECT_TRUE(collider->SharedMesh());
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, -3), Vector3::Forward(), hit));
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
