// Cost of resuming live routines once per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/routine/Wait.h"

namespace {

class Host : public engine::MonoBehaviour {
public:
    // Never finishes, so the number of live routines stays the same through every timed frame. The
    // count rises after the wait, so it leaves out the routine's start.
    engine::Routine Loop() {
        for (;;) {
            co_await engine::Wait::NextFrame();
            ++resumes;
        }
    }
    long resumes = 0;
};

void BM_RoutinesResumedPerFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    for (int i = 0; i < count; ++i) {
        auto* host = engine::GameObject::Create()->AddComponent<Host>();
        host->StartCoroutine(host->Loop());
    }
    // The routines wait for a frame, not for a time, so a step of zero seconds still resumes them.
    for (auto _ : state) engine.Step(0.0f);
    // Makes the reported rate resumes per second rather than frames.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
