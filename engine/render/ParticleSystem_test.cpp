#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ParticleSystemTest = test::EngineFixture;

TEST_F(ParticleSystemTest, EmitsAtItsRateAgesParticlesOutAndStopsEmitting) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->SetEmissionRateOverTime(30.0f);
    ps->SetStartLifetime(0.5f);
    ps->SetStartColor(Color(1, 0, 0, 1));
    Step(10, 0.1f);  // one second: 30 emitted, those older than 0.5 s gone
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->EmittedCount(), 30);
    EXPECT_EQ(ps->ParticleCount(), 15);
    EXPECT_EQ(ps->Particles().front().startColor, Color(1, 0, 0, 1));
    EXPECT_GT(ps->Particles().front().position.z, 0.0f);  // moving along the cone axis

    ps->Stop();
    Step(10, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(ps->EmittedCount(), 30);
    ps->SetMaxParticles(5);
    ps->Emit(8);  // emitting while stopped works, up to the maximum
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEmitsForOneDuration) {
    auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->SetLooping(false);
    ps->SetDuration(0.5f);
    ps->SetEmissionRateOverTime(10.0f);
    Step(10, 0.1f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->EmittedCount(), 5);
}

// Records its notifications and, on the emitter, this frame's events with each object.
class CollisionLog : public MonoBehaviour, public IParticleCollisionHandler {
public:
    std::vector<GameObject*> others;
    void OnParticleCollision(GameObject& other) override { others.push_back(&other); }
};

TEST_F(ParticleSystemTest, ParticlesHittingCollidersAreReportedToBothObjectsAndStopThere) {
    // A wall 1 m in front of an emitter that fires straight ahead at 10 m/s; a second wall on an unlisted layer.
    auto* wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition(Vector3(0, 0, 1.05f));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 0.1f));
    auto* wallLog = wall->AddComponent<CollisionLog>();
    auto* fx = GameObject::Create("Fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    auto* fxLog = fx->AddComponent<CollisionLog>();
    ps->SetPlayOnAwake(false);
    ps->SetShapeAngle(0.0f);
    ps->SetStartSpeed(10.0f);
    ps->SetCollisionEnabled(true);
    ps->Emit(3);
    Step(1, 0.05f);  // half a metre: nothing yet
    EXPECT_TRUE(ps->CollisionEvents().empty());
    Step(1, 0.1f);
    ASSERT_EQ(ps->CollisionEvents().size(), 3u);
    const ParticleCollisionEvent& e = ps->CollisionEvents()[0];
    EXPECT_NEAR(e.intersection.z, 1.0f, 1e-3f) << "on the wall's near face";
    EXPECT_NEAR(e.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(e.velocity.z, 10.0f, 1e-3f);
    EXPECT_EQ(e.colliderComponent.Get(), wall->GetComponent<BoxCollider>());
    EXPECT_EQ(ps->ParticleCount(), 0) << "the default lifetime loss kills a particle on its hit";
    ASSERT_EQ(fxLog->others, std::vector<GameObject*>{wall}) << "once per object and frame, however many events";
    EXPECT_EQ(wallLog->others, std::vector<GameObject*>{fx});
    std::vector<ParticleCollisionEvent> events(8);
    EXPECT_EQ(ps->GetCollisionEvents(*wall, events), 3);
    EXPECT_EQ(ps->GetCollisionEvents(*fx, events), 0);
    EXPECT_TRUE(events.empty());

    // Bouncing keeps the particle alive in front of the wall, heading back; a layer outside the mask is passed.
    ps->SetCollisionLifetimeLoss(0.0f);
    ps->SetCollisionBounce(0.5f);
    ps->Emit(1);
    Step(1, 0.15f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_LT(ps->Particles()[0].position.z, 1.0f);
    EXPECT_NEAR(ps->Particles()[0].velocity.z, -5.0f, 1e-3f);
    ps->Clear();
    wall->SetLayer(9);
    ps->SetCollidesWith(~(1 << 9));
    ps->Emit(1);
    Step(1, 0.15f);
    EXPECT_TRUE(ps->CollisionEvents().empty());
    EXPECT_GT(ps->Particles()[0].position.z, 1.0f);
}

TEST_F(ParticleSystemTest, TheDestroyStopActionRemovesAFinishedSystem) {
    auto* fx = GameObject::Create("Splash");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->SetStopAction(ParticleSystem::StopAction::Destroy);
    ps->SetLooping(false);
    ps->SetDuration(0.2f);
    ps->SetStartLifetime(0.3f);
    Ref<GameObject> alive(fx);
    Step(4, 0.1f);
    EXPECT_TRUE(alive) << "particles still live";
    Step(4, 0.1f);
    EXPECT_FALSE(alive);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesFallAndStayWhereTheyWereLeftWhenTheEmitterMoves) {
    auto* fx = GameObject::Create("Clippings");
    fx->GetTransform()->SetPosition(Vector3(0, 2, 0));
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    ps->SetSimulationSpace(ParticleSystem::SimulationSpace::World);
    ps->SetGravityModifier(1.0f);
    ps->SetStartSpeed(0.0f);
    ps->Emit(1);
    fx->GetTransform()->SetPosition(Vector3(5, 2, 0));
    Step(10, 0.1f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const ParticleSystem::Particle& p = ps->Particles()[0];
    // Semi-implicit steps under 9.81 m/s^2: v after n steps is n g dt, the drop the sum of those moves.
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.position.y, 2.0f - 9.81f * 0.1f * 0.1f * 55.0f, 1e-3f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-6f) << "left where it was emitted";
}

TEST_F(ParticleSystemTest, ALargeSystemSimulatedInBatchesMatchesOneThread) {
    // Enough particles for the job system; the same state, bit for bit, as on the calling thread alone.
    auto run = [this](int workerLimit) {
        JobSystem::SetWorkerLimit(workerLimit);
        auto* ps = GameObject::Create("Cloud")->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetMaxParticles(20000);
        ps->SetGravityModifier(0.5f);
        ps->Emit(10000);
        Step(5, 0.05f);
        JobSystem::SetWorkerLimit(-1);
        std::vector<float> state;
        for (const auto& p : ps->Particles())
            state.insert(state.end(), {p.position.x, p.position.y, p.position.z, p.velocity.y, p.age});
        Object::DestroyImmediate(ps->GetGameObject());
        return state;
    };
    const std::vector<float> serial = run(0);
    ASSERT_EQ(serial.size(), 10000u * 5);
    EXPECT_EQ(run(-1), serial);
}

TEST_F(ParticleSystemTest, CollisionsTraceOnlyTheRaysThatPassNearAColliderInOneBatch) {
    auto* wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition(Vector3(0, 0, 1.05f));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.1f));
    auto emitter = [](Vector3 at) {
        auto* fx = GameObject::Create("Fx");
        fx->GetTransform()->SetPosition(at);
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetShapeAngle(0.0f);
        ps->SetStartSpeed(10.0f);
        ps->SetCollisionEnabled(true);
        ps->Emit(50);
        return ps;
    };
    ParticleSystem* aimed = emitter(Vector3::Zero());
    ParticleSystem* away = emitter(Vector3(30, 0, 0));  // nothing anywhere near its path
    Step(1, 0.05f);
    EXPECT_EQ(away->TracedRayCount(), 0);
    EXPECT_EQ(away->ParticleCount(), 50);
    EXPECT_GT(away->Particles()[0].position.z, 0.4f) << "untraced particles still move";
    Step(1, 0.1f);
    EXPECT_EQ(aimed->TracedRayCount(), 50);
    EXPECT_EQ(aimed->CollisionEvents().size(), 50u);
    EXPECT_EQ(away->TracedRayCount(), 0);
}

// Particle systems seen by a camera drawing into a target on the CPU rasteriser.
class ParticleDrawingTest : public test::EngineFixture {
protected:
    ParticleDrawingTest() {
        Graphics::SetBackend(std::make_unique<NullRenderBackend>());
        _camera = GameObject::Create("Camera")->AddComponent<Camera>();
        _target = std::make_shared<RenderTexture>(32, 32, 24);
        _camera->SetTargetTexture(_target);
        _camera->SetClearFlags(CameraClearFlags::SolidColor);
        _camera->SetBackgroundColor(Color(0, 0, 0, 1));
        _camera->SetFieldOfView(60.0f);
    }
    ~ParticleDrawingTest() override { Graphics::SetBackend(nullptr); }

    // A system holding one still particle of size and colour at a world point.
    ParticleSystem* Particle(Vector3 at, Color color, float size, std::shared_ptr<Material> material = nullptr) {
        auto* fx = GameObject::Create("Fx");
        fx->GetTransform()->SetPosition(at);
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetSimulationSpace(ParticleSystem::SimulationSpace::World);
        ps->SetStartSpeed(0.0f);
        ps->SetStartColor(color);
        ps->SetStartSize(size);
        ps->SetSharedMaterial(std::move(material));
        ps->Emit(1);
        return ps;
    }
    Color Centre() const { return _target->CpuPixels().Get(16 * 32 + 16); }

    Camera* _camera = nullptr;
    std::shared_ptr<RenderTexture> _target;
};

TEST_F(ParticleDrawingTest, ParticlesDrawAsCameraFacingQuadsWithTheirColourAndTheSoftDefaultSprite) {
    // Seen from the side, a quad that faced the world's z would vanish; the camera looks down +x here.
    _camera->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    ParticleSystem* ps = Particle(Vector3(3, 0, 0), Color(1, 0.5f, 0, 1), 2.0f);  // 18 pixels across
    Step();
    const Color centre = Centre();
    EXPECT_NEAR(centre.r, 1.0f, 0.03f) << "the sprite's middle is opaque";
    EXPECT_NEAR(centre.g, 0.5f, 0.03f);
    const Color edge = _target->CpuPixels().Get(16 * 32 + 23);
    EXPECT_GT(edge.r, 0.0f);
    EXPECT_LT(edge.r, centre.r) << "and it fades toward its rim";
    EXPECT_EQ(_target->CpuPixels().Get(0), Color(0, 0, 0, 1));
    ASSERT_NE(ps->QuadMesh(), nullptr);
    EXPECT_EQ(ps->QuadMesh()->VertexCount(), 4);
    // A quad's corners lie in the camera's plane: their spread along its view axis (x) is zero.
    for (const Vector3& v : ps->QuadMesh()->Vertices()) EXPECT_NEAR(v.x, 0.0f, 1e-5f);
}

TEST_F(ParticleDrawingTest, BlendedParticlesDrawFarToNearAndAdditiveOnesAddUp) {
    // One system with a far blue particle emitted after a near red one: the near one covers the far one.
    auto solid = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"));
    ParticleSystem* ps = Particle(Vector3(0, 0, 3), Color(1, 0, 0, 1), 0.5f, solid);
    ps->GetTransform()->SetPosition(Vector3(0, 0, 6));
    ps->SetStartColor(Color(0, 0, 1, 1));
    ps->Emit(1);
    Step();
    EXPECT_EQ(Centre(), Color(1, 0, 0, 1));

    // Two additive half-bright greens on the same spot add to full green.
    ps->Clear();
    auto glow = std::make_shared<Material>(Shader::Find("Particles/Additive"));
    Particle(Vector3(0, 0, 3), Color(0, 1, 0, 0.5f), 0.5f, glow)->Emit(1);
    Step();
    EXPECT_NEAR(Centre().g, 1.0f, 0.01f);
    EXPECT_NEAR(Centre().r, 0.0f, 0.01f);
}

TEST_F(ParticleDrawingTest, ASteadySystemRebuildsItsQuadsInPlace) {
    ParticleSystem* ps = Particle(Vector3(0, 0, 3), Color(1, 1, 1, 1), 0.2f);
    ps->SetEmissionRateOverTime(0.0f);
    ps->Emit(99);
    Step(2);
    const Vector3* storage = ps->QuadMesh()->Vertices().data();
    const std::uint64_t version = ps->QuadMesh()->Version();
    Step(3);
    EXPECT_EQ(ps->QuadMesh()->Vertices().data(), storage);
    EXPECT_GT(ps->QuadMesh()->Version(), version) << "the back ends see new quads every frame";
    ps->GetGameObject()->SetLayer(4);
    _camera->SetCullingMask(~(1 << 4));
    Step();
    EXPECT_EQ(Centre(), Color(0, 0, 0, 1)) << "a culled layer draws nothing";
}

}  // namespace
}  // namespace engine
