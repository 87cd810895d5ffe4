// Per-frame OnFrame dispatch through the engine's frame loop, against a bare loop over the same objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/MonoBehaviour.h"

namespace {

class Ticker : public engine::MonoBehaviour {
public:
    void OnFrame() override { ++ticks; }
    long ticks = 0;
};

// Components without per-frame hooks must cost nothing per frame.
class Idle : public engine::MonoBehaviour {};

constexpr int kComponents = 10000;

struct Scene {
    Scene() : engine(std::make_unique<engine::ManualClock>()) {
        for (int i = 0; i < kComponents; ++i) {
            engine::GameObject* go = engine::GameObject::Create();
            tickers.push_back(go->AddComponent<Ticker>());
            go->AddComponent<Idle>();
        }
        engine.Step(0.0f);  // starts them
    }
    engine::Engine engine;
    std::vector<engine::MonoBehaviour*> tickers;
};

void BM_FrameLoopOnFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.engine.Step(0.0f);  // zero delta: no physics steps, only the frame's dispatch
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameLoopOnFrame);

void BM_BareVirtualLoop(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (engine::MonoBehaviour* m : scene.tickers) m->OnFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareVirtualLoop);

}  // namespace

BENCHMARK_MAIN();
