// A whole session frame of the main scene on the null back end: the customer in the chair, a stroke painted into
// the hair every frame and the hair's similarity evaluations running (each stroke asks for one; they collapse into
// a re-run every 1.5 s). Goal: under 2.2 ms a frame (1/15 of the 33 ms frame at 30 fps), and no allocation for a
// stroke's evaluation request.
#include <benchmark/benchmark.h>

#include "core/scoring/ResultEvaluator.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/SessionHarness.h"
#include "engine/io/Log.h"

#include "bench/CountingAllocator.h"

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
        strokeAllocations += bench::CountAllocations([&] { brush.Stroke(1); });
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
