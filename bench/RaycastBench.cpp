// 1,000 ray casts against a 20,000-triangle concave mesh collider through Physics::Raycast, beside the same rays
// through Bullet's own closest-hit ray test on the same world: the wrapper's cost is the difference. Then 1,000
// rays through worlds of 100, 1,000 and 5,000 static boxes that no ray touches, both ways: a query must cost what
// it touches, not the number of colliders. Last, the same worlds with one box moved before every ray (a query sees
// the change at once): the physics world's transform sync must visit what moved, not every collider.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/math/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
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

// Casts the scene's rays down through Physics::Raycast, or through Bullet's own ray test on the same world, every
// iteration; `expected` is each iteration's hit count.
void CastThroughPhysics(benchmark::State& state, const std::vector<engine::Vector3>& origins, int expected) {
    int hits = 0;
    for (auto _ : state) {
        for (const engine::Vector3& o : origins) {
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(o, engine::Vector3::Down(), hit, 20);
            benchmark::DoNotOptimize(hit);
        }
    }
    if (hits != static_cast<int>(state.iterations()) * expected) state.SkipWithError("unexpected hit count");
    state.SetItemsProcessed(state.iterations() * kRays);
}

void CastThroughBullet(benchmark::State& state, const std::vector<engine::Vector3>& origins, int expected) {
    auto& world = engine::detail::PhysicsSystem::Get().World();
    int hits = 0;
    for (auto _ : state) {
        for (const engine::Vector3& o : origins) {
            engine::Vector3 point;
            hits += world.NativeRaycast(o, o + engine::Vector3::Down() * 20, point);
            benchmark::DoNotOptimize(point);
        }
    }
    if (hits != static_cast<int>(state.iterations()) * expected) state.SkipWithError("unexpected hit count");
    state.SetItemsProcessed(state.iterations() * kRays);
}

void BM_PhysicsRaycast(benchmark::State& state) {
    Scene scene;
    CastThroughPhysics(state, scene.origins, kRays);  // every ray hits the terrain
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kMicrosecond);

void BM_BulletRaycast(benchmark::State& state) {
    Scene scene;
    CastThroughBullet(state, scene.origins, kRays);
}
BENCHMARK(BM_BulletRaycast)->Unit(benchmark::kMicrosecond);

// Static half-metre boxes on a two-metre grid; each ray falls through a gap, inside the boxes' broadphase tree but
// touching none.
struct Crowd {
    engine::Engine engine{std::make_unique<engine::ManualClock>()};
    std::vector<engine::Vector3> origins;
    explicit Crowd(int colliders) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(colliders))));
        for (int i = 0; i < colliders; ++i) {
            auto* box = engine::GameObject::Create("Box");
            box->GetTransform()->SetPosition({(i % side) * 2.0f, 0, (i / side) * 2.0f});
            box->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        }
        engine::Random::InitState(11);
        const int rows = (colliders + side - 1) / side;
        for (int i = 0; i < kRays; ++i) {
            float x = engine::Random::Range(0, side - 1) * 2.0f + 1.0f,
                  z = engine::Random::Range(0, rows) * 2.0f - 1.0f;
            origins.push_back({x, 5, z});
        }
        engine::Physics::SyncTransforms();
    }
};

void BM_PhysicsRaycastMiss(benchmark::State& state) {
    Crowd scene(static_cast<int>(state.range(0)));
    CastThroughPhysics(state, scene.origins, 0);  // no ray touches a box
}
BENCHMARK(BM_PhysicsRaycastMiss)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BulletRaycastMiss(benchmark::State& state) {
    Crowd scene(static_cast<int>(state.range(0)));
    CastThroughBullet(state, scene.origins, 0);
}
BENCHMARK(BM_BulletRaycastMiss)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// One box, off every ray's path, steps back and forth before each ray.
void BM_PhysicsRaycastMissAfterAMove(benchmark::State& state) {
    Crowd scene(static_cast<int>(state.range(0)));
    engine::Transform* moved = engine::GameObject::Find("Box")->GetTransform();
    const engine::Vector3 home = moved->Position();
    int hits = 0, step = 0;
    for (auto _ : state) {
        for (const engine::Vector3& o : scene.origins) {
            moved->SetPosition(home + engine::Vector3(0, 0.01f * static_cast<float>(++step & 1), 0));
            hits += engine::Physics::Raycast(o, engine::Vector3::Down(), 20);
        }
    }
    if (hits != 0) state.SkipWithError("unexpected hit count");
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_PhysicsRaycastMissAfterAMove)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
