// Stepping 1,000 running tweens per frame, the load of a busy interface; the figure per tween is
// the step time divided by the items processed.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace {

void BM_StepFloatTweens(benchmark::State& state) {
    engine::TweenManager manager;
    // Tween::To is handed no manager, so the current one has to be set before the tweens are
    // created for the Step calls below to drive them.
    engine::TweenManager::SetCurrent(&manager);
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (float& v : values) {
        // The lambdas hold a reference to an element, so the vector is sized beforehand and must
        // not grow while the tweens run. Endless cycles keep the load constant: a single 1 s cycle
        // would be over after about 60 steps of 1/60 s.
        engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
                .SetEase(engine::Ease::InOutSine)
                .SetCycles(-1, engine::CycleMode::Yoyo);
    }
    for (auto _ : state) {
        manager.Step(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The manager is a local, so the global pointer is cleared before it goes out of scope.
    engine::TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_StepFloatTweens)->Arg(1000);

void BM_StepVectorTweensWithUpdates(benchmark::State& state) {
    engine::TweenManager manager;
    engine::TweenManager::SetCurrent(&manager);
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Vector3> values(static_cast<std::size_t>(count));
    int updates = 0;
    for (engine::Vector3& v : values) {
        // Each step here also pays for a three-component value and a callback per tween. A cycle
        // lasts 2 s, about 120 steps, then jumps back to the start value.
        engine::Tween::To([&v] { return v; }, [&v](engine::Vector3 x) { v = x; }, engine::Vector3(1, 2, 3), 2.0f)
                .SetEase(engine::Ease::OutBack)
                .SetCycles(-1, engine::CycleMode::Restart)
                .OnUpdate([&updates] { ++updates; });
    }
    for (auto _ : state) {
        manager.Step(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_StepVectorTweensWithUpdates)->Arg(1000);

void BM_StepSequences(benchmark::State& state) {
    engine::TweenManager manager;
    engine::TweenManager::SetCurrent(&manager);
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (float& v : values) {
        // One cycle is 0.3 s up to 1, 0.3 s back to 0 and 0.3 s idle, about 54 steps, so for
        // roughly a third of them a sequence moves no value. Ending at 0 makes the restart
        // seamless.
        engine::Sequence s = engine::Sequence::Create();
        s.Append(engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f));
        s.Append(engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 0.0f, 0.3f));
        s.AppendInterval(0.3f);
        s.SetCycles(-1, engine::CycleMode::Restart);
    }
    for (auto _ : state) {
        manager.Step(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    // An item is a whole sequence, not one of the two tweens inside it.
    state.SetItemsProcessed(state.iterations() * count);
    engine::TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_StepSequences)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
