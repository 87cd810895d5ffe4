// Heap allocations per frame in a steady scene: a camera drawing into a render texture, lit and textured meshes, a
// light, components with frame hooks, a body resting on a floor, a pendulum on a hinge joint and physics queries
// each frame. Every operator new
// of the process is counted; a steady frame should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "testing/PrimitiveMeshes.h"

#include "bench/CountingAllocator.h"

namespace {

using namespace engine;

// Turns slowly and casts a ray every frame, as a tool's cursor does.
class Spinner : public MonoBehaviour {
public:
    void OnFrame() override {
        GetTransform()->Rotate(Vector3(0, 1, 0));
        RaycastHit hit;
        hits += Physics::Raycast(Vector3(0, 5, 0), Vector3::Down(), hit, 20);
    }
    long hits = 0;
};

// With sky and grading, the camera also draws a gradient sky behind the scene and grades its picture by a volume.
void SteadyFrames(benchmark::State& state, bool skyAndGrading) {
    Engine engine{std::make_unique<ManualClock>()};
    auto target = std::make_shared<RenderTexture>(64, 64);
    GameObject* cam = GameObject::Create("Camera");
    cam->GetTransform()->SetPosition({0, 2, -6});
    cam->AddComponent<Camera>()->SetTargetTexture(target);
    if (skyAndGrading) {
        RenderSettings::SetSkybox(std::make_shared<Material>(Shader::Find("Skybox/Gradient")));
        cam->GetComponent<Camera>()->SetRenderPostProcessing(true);
        auto profile = std::make_shared<VolumeProfile>();
        profile->Add<ColorAdjustments>().colorFilter.Override(Color(1, 0.8f, 0.6f, 1));
        profile->Add<ColorAdjustments>().saturation.Override(-30);
        cam->AddComponent<Volume>()->SetProfile(profile);
    }
    GameObject::Create("Sun")->AddComponent<Light>();
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    material->SetMainTexture(std::make_shared<Texture2D>(16, 16));
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Mesh");
        go->GetTransform()->SetPosition({(i % 5) * 1.5f - 3, 0.5f, (i / 5) * 1.5f});
        go->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeQuadMesh(1.0f));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        go->AddComponent<Spinner>();
    }
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    floor->GetTransform()->SetPosition({0, -0.5f, 0});
    GameObject* crate = GameObject::Create("Crate");
    crate->GetTransform()->SetPosition({0, 3, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    // Joints are stepped every physics step: the pass over them must not allocate either.
    GameObject* bob = GameObject::Create("Pendulum");
    bob->GetTransform()->SetPosition({4, 3, 4});
    bob->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    bob->AddComponent<Rigidbody>();
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis(Vector3(0, 0, 1));
    for (int i = 0; i < 300; ++i) engine.Step(1.0f / 60.0f);  // the crate comes to rest, every list has grown
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        allocations += bench::CountAllocations([&] { engine.Step(1.0f / 60.0f); });
        ++frames;
    }
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_SteadyFrameAllocations(benchmark::State& state) { SteadyFrames(state, false); }
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameAllocationsWithSkyAndGrading(benchmark::State& state) { SteadyFrames(state, true); }
BENCHMARK(BM_SteadyFrameAllocationsWithSkyAndGrading)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
