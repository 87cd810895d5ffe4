// The teleport arc aimed once a frame: up to 1,000 one-centimetre ray segments from the hand to the floor, in a
// scene of 100, 1,000 or 10,000 static boxes spread around the room but off the arc's path. The cost should follow
// the arc's length, not the number of colliders. With the landing marker moved at each hit (as in the game), the
// first ray of the next frame pays the physics world's transform sync, which visits every collider; without a
// marker nothing moves and the arc's own cost shows.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_framework/locomotion/PlayerTeleport.h"

namespace {

using engine::Vector3;

struct ArcScene {
    ArcScene(int colliders, float pitch, bool marker) : engine(std::make_unique<engine::ManualClock>()) {
        Voq::RegisterVrFrameworkComponents();
        engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
        auto* floor = engine::GameObject::Create("Floor");
        floor->GetTransform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(400, 1, 400));
        // A square grid of 20 cm boxes standing on the floor, with a 3 m wide lane left free for the arc.
        int side = 1;
        while (side * side < colliders) ++side;
        const float spacing = 300.0f / static_cast<float>(side);
        int made = 0;
        for (int i = 0; i < side && made < colliders; ++i) {
            for (int j = 0; j < side && made < colliders; ++j) {
                const float x = -150.0f + spacing * static_cast<float>(i);
                const float z = -150.0f + spacing * static_cast<float>(j);
                if (x > -1.5f && x < 1.5f && z > -1.0f && z < 15.0f) continue;
                engine::ConstructionScope scope;
                auto* box = engine::GameObject::Create("Box");
                box->GetTransform()->SetPosition(Vector3(x, 0.1f, z));
                box->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
                ++made;
            }
        }
        auto* player = engine::GameObject::Create("Player");
        auto* hand = engine::GameObject::Create("Hand");
        hand->GetTransform()->SetPosition(Vector3(0, 1.2f, 0));
        hand->GetTransform()->SetEulerAngles(Vector3(pitch, 0, 0));
        teleport = player->AddComponent<Voq::PlayerTeleport>();
        teleport->TeleportBeginTransform = hand->GetTransform();
        if (marker) teleport->TeleportMarker = engine::GameObject::Create("Marker");
        teleport->CollisionLayers = engine::Physics::AllLayers;
        teleport->ValidLayers = engine::Physics::AllLayers;
        engine.Step(1.0f / 60.0f);
    }
    engine::Engine engine;
    Voq::PlayerTeleport* teleport = nullptr;
};

void Arc(benchmark::State& state) {
    ArcScene scene(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        scene.teleport->calculateParabola();
        benchmark::DoNotOptimize(scene.teleport->ValidTeleportNow());
    }
    state.counters["segments"] = scene.teleport->SegmentsInUse();
    state.counters["valid"] = scene.teleport->ValidTeleportNow() ? 1 : 0;
}
// Colliders x hand pitch (degrees down: 30 lands about 2 m away, -10 about 7 m) x landing marker moved or none.
BENCHMARK(Arc)->ArgsProduct({{100, 1000, 10000}, {30, -10}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
