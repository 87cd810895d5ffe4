// What the sky behind the scene and the post-processing colour grading after it cost one camera drawing a 1280x720
// render texture with one quad in view, read back to the CPU every frame so the GPU's work is counted: clearing to
// a colour, to a gradient sky, and to the sky with a volume grading the picture (colour filter, hue shift,
// saturation), on the OpenGL ES back end (offscreen, Mesa) and on the null back end's CPU rasteriser.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "testing/PrimitiveMeshes.h"

namespace {

using namespace engine;

enum class Passes { SolidColor, Sky, SkyAndGrading };

void Frame(benchmark::State& state, bool gpu, Passes passes) {
    if (gpu) {
        std::string error;
        auto backend = GlesRenderBackend::Create({}, &error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            return;
        }
        Graphics::SetBackend(std::move(backend));
    } else {
        Graphics::SetBackend(std::make_unique<NullRenderBackend>());
    }
    {
        Engine engine(std::make_unique<ManualClock>());
        auto quad = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        quad->SetMainColor(Color(0.8f, 0.6f, 0.4f, 1));
        GameObject* go = GameObject::Create("Quad");
        go->GetTransform()->SetPosition(Vector3(0, 0, 3));
        go->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeQuadMesh(1.0f));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(quad);
        auto target = std::make_shared<RenderTexture>(1280, 720, 24);
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetTargetTexture(target);
        camera->SetClearFlags(passes == Passes::SolidColor ? CameraClearFlags::SolidColor : CameraClearFlags::Skybox);
        RenderSettings::SetSkybox(std::make_shared<Material>(Shader::Find("Skybox/Gradient")));
        if (passes == Passes::SkyAndGrading) {
            camera->SetRenderPostProcessing(true);
            auto profile = std::make_shared<VolumeProfile>();
            auto& adjustments = profile->Add<ColorAdjustments>();
            adjustments.colorFilter.Override(Color(1, 0.8f, 0.7f, 1));
            adjustments.hueShift.Override(10);
            adjustments.saturation.Override(-20);
            GameObject::Create("Volume")->AddComponent<Volume>()->SetProfile(profile);
        }
        engine.Step(1.0f / 30.0f);
        for (auto _ : state) {
            engine.Step(1.0f / 30.0f);
            benchmark::DoNotOptimize(target->CpuPixels().Bytes().data());
        }
    }
    Graphics::SetBackend(nullptr);
}

void GlesSolidColor(benchmark::State& state) { Frame(state, true, Passes::SolidColor); }
void GlesSky(benchmark::State& state) { Frame(state, true, Passes::Sky); }
void GlesSkyAndGrading(benchmark::State& state) { Frame(state, true, Passes::SkyAndGrading); }
void CpuSolidColor(benchmark::State& state) { Frame(state, false, Passes::SolidColor); }
void CpuSky(benchmark::State& state) { Frame(state, false, Passes::Sky); }
void CpuSkyAndGrading(benchmark::State& state) { Frame(state, false, Passes::SkyAndGrading); }
BENCHMARK(GlesSolidColor)->Unit(benchmark::kMillisecond);
BENCHMARK(GlesSky)->Unit(benchmark::kMillisecond);
BENCHMARK(GlesSkyAndGrading)->Unit(benchmark::kMillisecond);
BENCHMARK(CpuSolidColor)->Unit(benchmark::kMillisecond);
BENCHMARK(CpuSky)->Unit(benchmark::kMillisecond);
BENCHMARK(CpuSkyAndGrading)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
