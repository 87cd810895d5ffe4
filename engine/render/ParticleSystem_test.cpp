#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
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

}  // namespace
}  // namespace engine
