// One frame of the OpenGL ES back end (offscreen, Mesa) with 1,000 lit cubes into a 256² render texture, with
// nothing changing between frames (no uploads), and the same frame read back to the CPU.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "testing/CubeMesh.h"

namespace {

using namespace engine;

// Renders a fixed grid of cubes through the GL ES back end and times whole engine steps,
// optionally fetching the picture each frame. The back end is installed before the engine and its
// resources exist, and removed only after the inner block has destroyed them. One untimed step
// does the uploads, and draw calls are counted from there. If no back end can be created, the
// benchmark is reported as skipped with the error text.
void GlesFrame(benchmark::State& state, bool readBack) {
    std::string error;
    auto backend = GlesRenderBackend::Create({}, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Kept because the move below empties the unique pointer, while the draw counter is still
    // needed later.
    GlesRenderBackend* gles = backend.get();
    Graphics::SetBackend(std::move(backend));
    {
        Engine engine(std::make_unique<ManualClock>());
        const auto mesh = test::MakeCubeMesh(0.8f);
        const auto material = std::make_shared<Material>(Shader::Find("Standard"));
        auto texture = std::make_shared<Texture2D>(64, 64);
        material->SetMainTexture(texture);
        for (int i = 0; i < 1000; ++i) {
            GameObject* go = GameObject::Create("R");
            // Forty columns by 25 rows: x runs from -20 to 19 and y from -12 to 12, so i = 999
            // lands at (19, 12, 30).
            go->GetTransform()->SetPosition(
                    Vector3(static_cast<float>(i % 40) - 20, static_cast<float>(i / 40) - 12, 30));
            go->GetTransform()->SetEulerAngles(Vector3(20, static_cast<float>(i), 0));
            go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        }
        GameObject::Create("Sun")->AddComponent<Light>();
        auto target = std::make_shared<RenderTexture>(256, 256, 24);
        GameObject::Create("Camera")->AddComponent<Camera>()->SetTargetTexture(target);
        engine.Step(1.0f / 30.0f);  // first frame uploads
        // Read after the upload frame, so the difference divided by the iterations covers timed
        // frames only.
        const long draws = gles->DrawCallCount();
        for (auto _ : state) {
            engine.Step(1.0f / 30.0f);
            // Asking for the CPU pixels brings the picture back, and DoNotOptimize keeps the
            // compiler from dropping the unused pointer.
            if (readBack) benchmark::DoNotOptimize(target->CpuPixels().Bytes().data());
        }
        state.counters["draws/frame"] =
                static_cast<double>(gles->DrawCallCount() - draws) / static_cast<double>(state.iterations());
    }
    // Must stay after the block, because the texture, target and engine are released at its end
    // and gles is last used there.
    Graphics::SetBackend(nullptr);
}

void GlesFrame1000Renderers(benchmark::State& state) { GlesFrame(state, false); }
BENCHMARK(GlesFrame1000Renderers)->Unit(benchmark::kMicrosecond);

void GlesFrame1000RenderersReadBack(benchmark::State& state) { GlesFrame(state, true); }
BENCHMARK(GlesFrame1000RenderersReadBack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
