// One sphere-brush hit on a head-sized UV sphere of 20,000 triangles, on a 1024² and a 2048² texture. The brush
// touches about 2% of the texels; the cost should follow the touched texels, not the texture size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/detail/PaintOps.h"
#include "engine/paint/detail/TexelIndex.h"
#include "engine/paint/detail/TexelRaster.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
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
BENCHMARK(SphereHit)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The first stroke on a freshly activated paintable, one 60 Hz frame after activation started its texel index on
// the job system: the main thread's time for the stroke (it finds its texels from the mesh's texel raster until
// the index is there). Then a stroke every frame until the index is taken: the slowest of them, and how many
// frames the index took. Also the activation's own time on the main thread, and the index's and raster's sizes.
void FirstStroke(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    static const auto mesh = test::MakeUvSphereMesh(100, 100, 0.1f);
    Engine engine{std::make_unique<ManualClock>()};
    double bytes = 0, rasterBytes = 0, slowest = 0, frames = 0, setup = 0;
    auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    for (auto _ : state) {
        GameObject* go = GameObject::Create("Head");
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Texture")));
        auto* paintable = go->AddComponent<Paintable>();
        auto* texture = go->AddComponent<PaintableTexture>();
        texture->SetSize(size, size);
        const auto activation = std::chrono::steady_clock::now();
        paintable->Activate();
        setup = std::max(setup, seconds(activation, std::chrono::steady_clock::now()));
        auto* brush = GameObject::Create("Brush")->AddComponent<PaintSphere>();
        brush->SetRadius(0.0354f);
        brush->SetColor(Color(1, 0, 0, 1));
        std::this_thread::sleep_for(std::chrono::microseconds(16667));  // one frame
        auto start = std::chrono::steady_clock::now();
        brush->HandleHitPoint(false, 0, 1.0f, 0, test::UvSpherePoint(0.3f, 0.5f, 0.1f), Quaternion::Identity());
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(seconds(start, end));
        if (const auto* raster = paintable->TexelsFor(size, size).raster)
            rasterBytes = static_cast<double>(raster->MemoryBytes());
        int frame = 1;
        while (paintable->TexelsFor(size, size).raster) {
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
            ++frame;
            start = std::chrono::steady_clock::now();
            brush->HandleHitPoint(false, 0, 1.0f, 0, test::UvSpherePoint(0.3f + 0.001f * frame, 0.5f, 0.1f),
                                  Quaternion::Identity());
            end = std::chrono::steady_clock::now();
            slowest = std::max(slowest, seconds(start, end));
        }
        frames = std::max(frames, static_cast<double>(frame));
        bytes = static_cast<double>(paintable->IndexFor(size, size).MemoryBytes());
        GameObject::Destroy(brush->GetGameObject());
        GameObject::Destroy(go);
        engine.Step();
    }
    state.counters["indexMiB"] = bytes / (1024.0 * 1024.0);
    state.counters["rasterMiB"] = rasterBytes / (1024.0 * 1024.0);
    state.counters["activateMs"] = setup * 1e3;
    state.counters["slowestLaterStrokeMs"] = slowest * 1e3;
    state.counters["framesUntilIndex"] = frames;
}
BENCHMARK(FirstStroke)->Arg(1024)->Arg(2048)->Arg(4096)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same sphere hit as SphereHit, its texels found from the mesh's texel raster (before the index is built).
void SphereHitFromRaster(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    static const auto mesh = test::MakeUvSphereMesh(100, 100, 0.1f);
    RenderTexture rt(size, size);
    const detail::TexelRaster raster(std::make_shared<const detail::TexelSurface>(detail::TexelSurface::Of(*mesh)),
                                     size, size);
    detail::PaintSurface surface;
    surface.pixels = &rt.EditPixels();
    surface.raster = &raster;
    detail::SphereStroke stroke;
    stroke.from = stroke.to = test::UvSpherePoint(0.3f, 0.5f, 0.1f);
    stroke.radius = 0.0354f;
    stroke.tint.color = Color(1, 0, 0, 1);
    stroke.tint.opacity = 0.5f;
    int touched = 0;
    for (auto _ : state) {
        touched = detail::ApplySphere(surface, stroke);
        benchmark::DoNotOptimize(touched);
    }
    state.counters["texels"] = touched;
    state.counters["rasterMiB"] = static_cast<double>(raster.MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(SphereHitFromRaster)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMicrosecond);

// Building the texel index is paid once per mesh and texture size.
void BuildTexelIndex(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    static const auto mesh = test::MakeUvSphereMesh(100, 100, 0.1f);
    for (auto _ : state) {
        detail::TexelIndex index(*mesh, size, size);
        benchmark::DoNotOptimize(index.Texels().data());
    }
}
BENCHMARK(BuildTexelIndex)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
