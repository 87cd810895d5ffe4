// One sphere-brush hit on a head-sized UV sphere of 20,000 triangles, on a 1024² and a 2048² texture. The brush
// touches about 2% of the texels; the cost should follow the touched texels, not the texture size.
#include <benchmark/benchmark.h>

#include "engine/paint/detail/PaintOps.h"
#include "engine/paint/detail/TexelIndex.h"
#include "engine/render/RenderTexture.h"
#include "testing/PrimitiveMeshes.h"

namespace {

using namespace engine;

void SphereHit(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    static const auto mesh = test::MakeUvSphereMesh(100, 100, 0.1f);  // 20,000 triangles, 10 cm radius
    RenderTexture rt(size, size);
    const detail::TexelIndex index(*mesh, size, size);
    detail::PaintSurface surface;
    surface.pixels = &rt.EditPixels();
    surface.index = &index;
    detail::SphereStroke stroke;
    stroke.from = stroke.to = test::UvSpherePoint(0.3f, 0.5f, 0.1f);  // on the equator
    stroke.radius = 0.0354f;
    stroke.tint.color = Color(1, 0, 0, 1);
    stroke.tint.blendMode = BlendMode::AlphaBlend;
    stroke.tint.opacity = 0.5f;
    int touched = 0;
    for (auto _ : state) {
        touched = detail::ApplySphere(surface, stroke);
        benchmark::DoNotOptimize(touched);
    }
    state.counters["texels"] = touched;
    state.counters["touched%"] = 100.0 * touched / (static_cast<double>(size) * size);
}
BENCHMARK(SphereHit)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// Building the texel index is paid once per mesh and texture size.
void BuildTexelIndex(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    static const auto mesh = test::MakeUvSphereMesh(100, 100, 0.1f);
    for (auto _ : state) {
        detail::TexelIndex index(*mesh, size, size);
        benchmark::DoNotOptimize(index.Texels().data());
    }
}
BENCHMARK(BuildTexelIndex)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
