#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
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

}  // namespace
}  // namespace engine
