// A whole session frame of the main scene on the null back end: the customer in the chair, a stroke painted into
// the hair every frame and the hair's similarity evaluations running (each stroke asks for one; they collapse into
// a re-run every 1.5 s). Goal: under 2.2 ms a frame (1/15 of the 33 ms frame at 30 fps), and no allocation for a
// stroke's evaluation request.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/SessionHarness.h"
#include "engine/io/Log.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

}  // namespace

// Counting replacements of the global allocation functions (GCC's inliner sees malloc and free behind new and delete
// and warns about a mismatch that is none).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Game;

void SessionFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogType::Error);
    test::SessionHarness harness;
    GameManager& manager = harness.Boot();
    manager.SetupNewGameSession();
    manager.StartGameSession(0.0f);
    harness.StepUntil(
            [&] { return manager.CurrentActiveSculptableHair() && manager.CurrentActiveSculptableHair()->IsLoaded(); },
            300);
    SculptableHair* hair = manager.CurrentActiveSculptableHair();
    if (!hair || !hair->HeightTexture()) {
        state.SkipWithError("no paintable hair in the session");
        return;
    }
    const auto& target = manager.CurrentExpectedResult()->TargetResult();
    test::ScriptedBrush brush(*hair->HeightTexture(), *target.height.texture);
    harness.StepSeconds(1.0f);
    const int runsBefore = hair->HeightEvaluator()->EvaluationCount();
    long strokes = 0, strokeAllocations = 0;
    for (auto _ : state) {
        // The brush's own texel writes allocate nothing; what is counted is the paint notification and the
        // evaluation request it makes.
        gAllocations.store(0);
        gCounting.store(true);
        brush.Stroke(1);
        gCounting.store(false);
        strokeAllocations += gAllocations.load();
        ++strokes;
        harness.Step();
    }
    state.counters["allocs/stroke"] = static_cast<double>(strokeAllocations) / static_cast<double>(strokes);
    state.counters["evaluations"] = hair->HeightEvaluator()->EvaluationCount() - runsBefore;
    harness.Stop();
}
BENCHMARK(SessionFrame)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace

BENCHMARK_MAIN();
