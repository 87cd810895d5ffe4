// 10,000 live particles a frame: their simulation (ageing, gravity and moves on the job system; emission and deaths
// at a steady count) with its heap allocations, the camera-facing quads built for a camera, sorted far to near, and
// the collision pass of a cloud aimed at a box, whose batched query traces only the rays that pass near it.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace engine;

constexpr int kParticles = 10000;

// A looping system that holds kParticles at a steady count: as many are born each second as die.
ParticleSystem* SteadyCloud(bool collide) {
    auto* ps = GameObject::Create("Cloud")->AddComponent<ParticleSystem>();
    ps->SetMaxParticles(kParticles);
    ps->SetStartLifetime(2.0f);
    ps->SetEmissionRateOverTime(kParticles / 2.0f);
    ps->SetStartSpeed(1.0f);
    ps->SetShapeAngle(30.0f);
    ps->SetGravityModifier(0.2f);
    ps->SetSimulationSpace(ParticleSystem::SimulationSpace::World);
    ps->SetCollisionEnabled(collide);
    ps->Play();
    ps->Emit(kParticles);
    return ps;
}

void ParticleSimulation10k(benchmark::State& state) {
    Engine engine(std::make_unique<ManualClock>());
    ParticleSystem* ps = SteadyCloud(false);
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60.0f);  // warm-up: storage at its steady size
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        allocations += bench::CountAllocations([&] { ps->Simulate(1.0f / 60.0f); });
        ++frames;
    }
    state.counters["particles"] = ps->ParticleCount();
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(ParticleSimulation10k)->Unit(benchmark::kMicrosecond);

void ParticleQuads10k(benchmark::State& state) {
    Engine engine(std::make_unique<ManualClock>());
    ParticleSystem* ps = SteadyCloud(false);
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition(Vector3(0.3f, 0.5f, -3));
    auto* camera = eye->AddComponent<Camera>();
    std::vector<DrawItem> items;
    ps->CollectDrawItems(*camera, items);  // warm-up: the quad mesh at its size
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        items.clear();
        allocations += bench::CountAllocations([&] { ps->CollectDrawItems(*camera, items); });
        ++frames;
    }
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(ParticleQuads10k)->Unit(benchmark::kMicrosecond);

void ParticleCollisions10k(benchmark::State& state) {
    Engine engine(std::make_unique<ManualClock>());
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition(Vector3(0, 0, 1.5f));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f, 0.3f, 0.1f));
    ParticleSystem* ps = SteadyCloud(true);
    ps->SetGravityModifier(0.0f);  // straight at the wall
    ps->SetCollisionLifetimeLoss(0.0f);
    engine.Step(1.0f / 60.0f);  // the wall joins the physics world
    for (int i = 0; i < 180; ++i) ps->Simulate(1.0f / 60.0f);  // the cloud reaches the wall
    long traced = 0, frames = 0;
    for (auto _ : state) {
        ps->Simulate(1.0f / 60.0f);
        traced += ps->TracedRayCount();
        ++frames;
    }
    state.counters["raysTracedPerFrame"] = static_cast<double>(traced) / static_cast<double>(frames);
}
BENCHMARK(ParticleCollisions10k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
