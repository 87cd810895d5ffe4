// The auto poser's worst case for one hand in one frame: nothing within reach of a fingertip, so every finger curls
// all 300 steps toward the closed pose with one sphere-overlap query a step, in a scene of scattered colliders
// around the hand. Every operator new of the process is counted; after warm-up a search should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "vr_framework/hands/AutoPoser.h"
#include "vr_framework/hands/HandTestRig.h"

#include "bench/CountingAllocator.h"

namespace {

using namespace engine;

void BM_AutoPoserWorstCaseSearch(benchmark::State& state) {
    Engine engine{std::make_unique<ManualClock>()};
    Voq::HandPoser* poser = Voq::test::MakePosedHand("Hand");
    poser->SetEnabled(false);
    auto* autoPoser = poser->GetGameObject()->AddComponent<Voq::AutoPoser>();
    autoPoser->OpenHandPose = Voq::test::MakeHandPose("Open", 0);
    autoPoser->ClosedHandPose = Voq::test::MakeHandPose("Closed", 90);
    // A table and props around the hand, none within a fingertip's reach.
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        GameObject* prop = GameObject::Create("Prop");
        prop->GetTransform()->SetPosition(
                {0.5f + 0.3f * static_cast<float>(i % 10), -0.2f, 0.5f + 0.3f * static_cast<float>(i / 10)});
        prop->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    }
    GameObject* table = GameObject::Create("Table");
    table->GetTransform()->SetPosition({0, -0.6f, 0});
    table->AddComponent<BoxCollider>()->SetSize({2, 0.05f, 1});
    engine.Step(1.0f / 60.0f);
    for (int i = 0; i < 5; ++i) autoPoser->GetAutoPose();  // warm-up: the pose buffers and query lists grow
    long searches = 0;
    const long allocations = bench::CountAllocations([&] {
        for (auto _ : state) {
            benchmark::DoNotOptimize(autoPoser->GetAutoPose());
            ++searches;
        }
    });
    state.counters["stepsPerFinger"] = autoPoser->StepCount();
    state.counters["allocationsPerSearch"] = static_cast<double>(allocations) / static_cast<double>(searches);
}
BENCHMARK(BM_AutoPoserWorstCaseSearch)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
