// The salon tools' frame costs: one frame of hair cutting on a head-sized hair of 20,000 triangles (the closest-point
// query on its collider and the cut and blur hits, 1 cm off the equator) at 1024² and 2048² hair textures; a frame with N = 1, 4, 16 colour
// sprays active (they take turns, so the painting per frame should not grow with N); and the heap allocations of a
// steady frame with every tool at work (cutting head with its texel reader, two sprays, the trimmer's buzz).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/scoring/Hair.h"
#include "customer_work/feedback/CustomHaptics.h"
#include "customer_work/tools/PaintReadHairColor.h"
#include "customer_work/tools/PaintSphereDistanceHit.h"
#include "customer_work/tools/PaintSpraysController.h"
#include "customer_work/tools/SprayPaint.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "testing/PrimitiveMeshes.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

#include "bench/CountingAllocator.h"

namespace {

using namespace engine;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.1f;  // a head-sized hair

void StepFrames(Engine& engine, ManualClock& clock, int n) {
    for (int i = 0; i < n; ++i) {
        clock.Advance(kDt);
        engine.Step(kDt);
    }
}

// A hair on a 20,000-triangle sphere with a height (group 0) and a colour (group 1) paint texture.
Game::Hair* MakeHair(int size) {
    static const auto mesh = test::MakeUvSphereMesh(100, 100, kRadius);
    GameObject* go = GameObject::Create("Hair");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Texture")));
    go->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    auto* paintable = go->AddComponent<Paintable>();
    for (int group : {0, 1}) {
        auto* texture = go->AddComponent<PaintableTexture>();
        texture->SetSlot(0, group == 0 ? "_HairHeight" : "_HairColorTex");
        texture->SetGroup(group);
        texture->SetSize(size, size);
    }
    auto* hair = go->AddComponent<Game::Hair>();
    hair->Init();
    paintable->Activate();
    return hair;
}

Game::PaintSphereDistanceHit* MakeCuttingHead(Game::Hair* hair, Vector3 at, bool withReader) {
    GameObject* go = GameObject::Create("CutHead");
    go->GetTransform()->SetPosition(at);
    auto* cut = go->AddComponent<PaintSphere>();
    cut->SetRadius(0.025f);
    cut->SetBlendMode(BlendMode::Minimum);
    auto* blur = go->AddComponent<PaintSphere>();
    blur->SetRadius(0.03f);
    blur->SetBlendMode(BlendMode::Blur);
    auto* head = go->AddComponent<Game::PaintSphereDistanceHit>();
    head->cutBrush = cut;
    head->blurBrush = blur;
    head->SetHair(hair);
    if (withReader) go->AddComponent<Game::PaintReadHairColor>()->bitsAmount = 1;
    return head;
}

Game::SprayPaint* MakeSpray(int k) {
    GameObject* go = GameObject::Create("Spray");
    go->SetActive(false);
    const float angle = 0.4f * static_cast<float>(k);
    go->GetTransform()->SetPosition(Vector3(0.3f * std::sin(angle), 0.02f * (k % 5), 0.3f * std::cos(angle)));
    GameObject* far = GameObject::Create("Far");
    far->GetTransform()->SetPosition(Vector3::Zero());
    auto* spray = go->AddComponent<Game::SprayPaint>();
    spray->SetInterval(0.05f);
    spray->farPoint = far->GetTransform();
    auto* brush = go->AddComponent<PaintSphere>();
    brush->SetRadius(0.03f);
    brush->SetGroup(1);
    brush->SetColor(Color(0.9f, 0.1f, 0.1f, 1));
    go->SetActive(true);
    return spray;
}

void HairCutFrame(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    auto clock = std::make_unique<ManualClock>();
    ManualClock& c = *clock;
    Engine engine{std::move(clock)};
    Game::Hair* hair = MakeHair(size);
    Game::PaintSphereDistanceHit* head = MakeCuttingHead(hair, test::UvSpherePoint(0.3f, 0.5f, kRadius + 0.01f), false);
    head->SetEnabled(false);  // painted by hand below, once per iteration
    StepFrames(engine, c, 2);
    head->PaintNow();  // the first stroke waits for the texel index that activation started: not a frame's cost
    for (auto _ : state) benchmark::DoNotOptimize(head->PaintNow());
    state.counters["cutTexels"] = head->cutBrush->LastChangedCount();
    state.counters["blurTexels"] = head->blurBrush->LastChangedCount();
}
BENCHMARK(HairCutFrame)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

void SpraysFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto clock = std::make_unique<ManualClock>();
    ManualClock& c = *clock;
    Engine engine{std::move(clock)};
    MakeHair(1024);
    std::vector<Game::SprayPaint*> sprays;
    for (int k = 0; k < n; ++k) sprays.push_back(MakeSpray(k));
    StepFrames(engine, c, 30);
    for (auto _ : state) StepFrames(engine, c, 1);
    state.counters["sprays"] = static_cast<double>(Game::PaintSpraysController::Instance()->ActiveSprays().size());
}
BENCHMARK(SpraysFrame)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// Heap allocations per steady frame (after a warm-up) with a tool at work: 1 the cutting head with its texel reader,
// 2 two sprays taking turns, 3 the trimmer's buzz, 0 all of them; the goal is 0. Every thread's allocations count
// (run with SALON_ALLOC_TRACE=N to see where they come from; see bench/CountingAllocator.h).
void ToolFrameAllocations(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    auto clock = std::make_unique<ManualClock>();
    ManualClock& c = *clock;
    Engine engine{std::move(clock)};
    Game::Hair* hair = MakeHair(1024);
    // The texel index builds off the frame on a worker: wait for it here, its allocations are the set-up's.
    hair->GetComponent<Paintable>()->IndexFor(1024, 1024);
    if (mode == 0 || mode == 1) MakeCuttingHead(hair, test::UvSpherePoint(0.3f, 0.5f, kRadius + 0.01f), true);
    if (mode == 0 || mode == 2) {
        MakeSpray(0);
        MakeSpray(1);
    }
    GameObject* trimmer = GameObject::Create("Trimmer");
    trimmer->AddComponent<Voq::GrabbableSceneEvents>();
    trimmer->AddComponent<Game::CustomHaptics>();
    StepFrames(engine, c, 2);
    if (mode == 0 || mode == 3) trimmer->GetComponent<Game::CustomHaptics>()->DoContinuousHaptic();
    StepFrames(engine, c, 120);
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        allocations += bench::CountAllocations([&] { StepFrames(engine, c, 1); });
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(ToolFrameAllocations)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
