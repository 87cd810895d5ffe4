// Per-frame costs of the game's utilities: the ring buffer must not allocate after construction,
// the velocity estimate and the closest point on a dread stem run every frame for every tool.
#include <benchmark/benchmark.h>

#include <array>

#include "core/utils/CircularFixedQueue.h"
#include "core/utils/QuadBezierUtils.h"
#include "core/utils/SecondOrderDynamics3D.h"
#include "core/utils/VelocityTracker.h"

namespace {

using engine::Vector3;

// Nothing is ever popped, so after the first eight pushes the loop measures a queue that is
// already full.
void BM_CircularFixedQueuePushBackObtain(benchmark::State& state) {
    std::array<int, 8> slots{};
    Game::Utils::CircularFixedQueue<int> queue(slots);
    int i = 0;
    for (auto _ : state) {
        queue.PushBackObtain() = ++i;
        benchmark::DoNotOptimize(queue.Last());
    }
}
BENCHMARK(BM_CircularFixedQueuePushBackObtain);

// Samples are 1/60 s apart on the path (t, 0, t²), whose velocity (1, 0, 2t) keeps changing, so
// the estimate is not repeated for a constant input.
void BM_VelocityTrackerSampleAndEval(benchmark::State& state) {
    VelocityTracker tracker;
    tracker.Init();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        tracker.TrackPosition({t, 0, t * t}, t);
        benchmark::DoNotOptimize(tracker.EvalVelocity());
    }
}
BENCHMARK(BM_VelocityTrackerSampleAndEval);

void BM_QuadBezierClosestPoint(benchmark::State& state) {
    Vector3 target{0.1f, 2, 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(QuadBezierUtils::EvalClosestPoint({-1, 1, 0}, {0, -1, 0}, {1, 1, 0}, target));
        // Sweeps the target along x in steps of 0.01 and jumps back to -1 once past 1, so queries
        // cover the curve's whole width.
        target.x = target.x > 1 ? -1 : target.x + 0.01f;
    }
}
BENCHMARK(BM_QuadBezierClosestPoint);

void BM_SecondOrderDynamics3DStep(benchmark::State& state) {
    SecondOrderDynamics3D sod;
    sod.Configure(2, 0.5f, 1);
    sod.UpdateInstant(Vector3::Zero());
    float x = 0;
    for (auto _ : state) {
        // The goal moves 0.01 per 1/60 s step, or 0.6 units a second, so the filter is always
        // following and never measured at rest.
        x += 0.01f;
        benchmark::DoNotOptimize(sod.Update(1.0f / 60, {x, 0, 0}));
    }
}
BENCHMARK(BM_SecondOrderDynamics3DStep);

}  // namespace

BENCHMARK_MAIN();
