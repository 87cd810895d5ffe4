// Costs of the maths the frame loop leans on: rotation products, Euler read-back, matrix inverse and
// composed transforms, curve evaluation.
#include <benchmark/benchmark.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// Each benchmark prepares its input once and times a single maths call per iteration. The vector,
// Euler and curve cases carry state from one pass to the next, while the matrix case repeats the
// same input. Results go through DoNotOptimize so the compiler can't drop the work.
void BM_QuaternionRotateVector(benchmark::State& state) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    Vector3 v{1, 2, 3};
    for (auto _ : state) {
        // Feeding v back makes each product wait for the last one; a rotation keeps length, so v
        // stays near 3.74 instead of growing.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionRotateVector);

void BM_EulerRoundTrip(benchmark::State& state) {
    Vector3 e{10, 20, 30};
    for (auto _ : state) {
        e = Quaternion::Euler(e).EulerAngles();
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_MatrixTrsInverse(benchmark::State& state) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    for (auto _ : state) benchmark::DoNotOptimize(m.Inverse());
}
BENCHMARK(BM_MatrixTrsInverse);

void BM_AnimationCurveEvaluate(benchmark::State& state) {
    engine::AnimationCurve curve;
    for (int i = 0; i < 16; ++i) curve.AddKey(static_cast<float>(i), static_cast<float>(i % 3));
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        // Steps of 0.37 reach about 15.17 after 41 additions, so each sweep also evaluates one
        // point past the last key at 15 before restarting at 0.
        t = t > 15 ? 0 : t + 0.37f;
    }
}
BENCHMARK(BM_AnimationCurveEvaluate);

void BM_RandomValue(benchmark::State& state) {
    engine::RandomGenerator g(1);
    for (auto _ : state) benchmark::DoNotOptimize(g.Value());
}
BENCHMARK(BM_RandomValue);

}  // namespace

BENCHMARK_MAIN();
