// Resizing a 1024² render texture to 128² with a blit, beside a plain copy of the source's bytes (the memory
// floor), and one frame of the null back end with 1,000 renderers.
#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "testing/PrimitiveMeshes.h"

namespace {

using namespace engine;

// Both textures are made and the source filled before the loop, so only the blit is timed; each
// target texel stands for an 8 x 8 block of the source.
void BlitResize1024To128(benchmark::State& state) {
    auto src = std::make_shared<RenderTexture>(1024, 1024);
    auto dst = std::make_shared<RenderTexture>(128, 128);
    src->EditPixels().Fill(Color(0.2f, 0.4f, 0.6f, 1.0f));
    for (auto _ : state) {
        Graphics::Blit(src, dst);
        benchmark::DoNotOptimize(dst->CpuPixels().Bytes().data());
    }
    // The active target is global state, so it is cleared here rather than left to point at a
    // texture of this run.
    RenderTexture::SetActive(nullptr);
}
BENCHMARK(BlitResize1024To128)->Unit(benchmark::kMicrosecond);

void CopySourceBytes1024(benchmark::State& state) {
    // Four bytes a texel, 4,194,304 in all; filling both vectors here touches their memory before
    // the timing starts.
    std::vector<std::uint8_t> src(1024 * 1024 * 4, 7), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        // Makes the compiler assume the copied bytes are read, so it can't drop the memcpy as a
        // dead store.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopySourceBytes1024)->Unit(benchmark::kMicrosecond);

void NullBackendFrame1000Renderers(benchmark::State& state) {
    Engine engine(std::make_unique<ManualClock>());
    const auto mesh = test::MakeQuadMesh();
    const auto material = std::make_shared<Material>(Shader::Find("Standard"));
    // Lays the renderers out 40 to a row in 25 rows: i = 999 lands at x = 39, y = 24. All of them
    // share one mesh and one material.
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("R");
        go->GetTransform()->SetPosition(Vector3(static_cast<float>(i % 40), static_cast<float>(i / 40), 5));
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>()->SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
    // One iteration is one whole frame, so the reported time covers all 1,000 renderers together.
    for (auto _ : state) engine.Step(1.0f / 30.0f);
}
BENCHMARK(NullBackendFrame1000Renderers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
