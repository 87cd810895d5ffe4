// 1,000 ray casts against a 20,000-triangle concave mesh collider through Physics::Raycast, beside the same rays
// through Bullet's own closest-hit ray test on the same world: the wrapper's cost is the difference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/math/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/render/Mesh.h"

namespace {

constexpr int kGrid = 100;  // 100 x 100 quads, two triangles each: 20,000 triangles
constexpr int kRays = 1000;

// A bumpy 20 m x 20 m terrain with uv, so every hit also interpolates a texture coordinate.
std::shared_ptr<engine::Mesh> Terrain() {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    for (int z = 0; z <= kGrid; ++z)
        for (int x = 0; x <= kGrid; ++x) {
            float fx = x * 0.2f - 10, fz = z * 0.2f - 10;
            vertices.push_back({fx, 0.3f * std::sin(fx) * std::cos(fz), fz});
            uv.push_back({static_cast<float>(x) / kGrid, static_cast<float>(z) / kGrid});
        }
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x) {
            int i = z * (kGrid + 1) + x;
            triangles.insert(triangles.end(), {i, i + kGrid + 1, i + 1, i + 1, i + kGrid + 1, i + kGrid + 2});
        }
    auto mesh = std::make_shared<engine::Mesh>("Terrain");
    mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(triangles);
    return mesh;
}

struct Scene {
    engine::Engine engine{std::make_unique<engine::ManualClock>()};
    std::vector<engine::Vector3> origins;
    Scene() {
        engine::GameObject::Create("Terrain")->AddComponent<engine::MeshCollider>()->SetSharedMesh(Terrain());
        engine::Random::InitState(7);
        for (int i = 0; i < kRays; ++i)
            origins.push_back({engine::Random::Range(-9.5f, 9.5f), 5, engine::Random::Range(-9.5f, 9.5f)});
        engine::Physics::SyncTransforms();
    }
};

void BM_PhysicsRaycast(benchmark::State& state) {
    Scene scene;
    int hits = 0;
    for (auto _ : state) {
        for (const engine::Vector3& o : scene.origins) {
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(o, engine::Vector3::Down(), hit, 20);
            benchmark::DoNotOptimize(hit);
        }
    }
    if (hits != static_cast<int>(state.iterations()) * kRays) state.SkipWithError("a ray missed the terrain");
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kMicrosecond);

void BM_BulletRaycast(benchmark::State& state) {
    Scene scene;
    auto& world = engine::detail::PhysicsSystem::Get().World();
    int hits = 0;
    for (auto _ : state) {
        for (const engine::Vector3& o : scene.origins) {
            engine::Vector3 point;
            hits += world.NativeRaycast(o, o + engine::Vector3::Down() * 20, point);
            benchmark::DoNotOptimize(point);
        }
    }
    if (hits != static_cast<int>(state.iterations()) * kRays) state.SkipWithError("a ray missed the terrain");
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_BulletRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
