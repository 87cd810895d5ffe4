// One frame of a head of dread stems: N stems (64, 128, 256) rebuilding their curves and tubes, colliding with 8
// sphere colliders, and one stem cut every frame (a short trim, no falling piece) and grown back; beside it the
// grower tool's frame over a 2,000-triangle scalp (its target search: closest point on the scalp, roots near it).
// Time and heap allocations per frame after warm-up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/content/DreadStemType.h"
#include "dreads/render/DreadRenderer.h"
#include "dreads/set/DreadCharacter.h"
#include "dreads/set/DreadSetComponents.h"
#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "dreads/stem/DreadStemTip.h"
#include "dreads/tools/DreadGrowSurface.h"
#include "dreads/tools/DreadGrowerTool.h"
#include "dreads/tools/DreadSphereCollider.h"
#include "dreads/tools/DreadToolComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/ComputeShaderResources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/input/InputBridge.h"

#include "bench/CountingAllocator.h"

namespace {

using engine::Vector3;
// Two benchmarks share DreadScene, which starts an engine on a manual clock, registers the
// components and builds stems on a small sphere. The stems benchmark moves the colliders, trims
// one stem and then steps the whole engine, so every component's frame is in its figure. The
// grower benchmark steps the engine only to start things, then calls the tool's late frame
// directly. Both put one frame's work in a lambda, run it untimed as warm-up, and then pass the
// same lambda to the allocation counter inside the timed loop.
constexpr float kDt = 1.0f / 72.0f;

struct DreadScene {
    // The engine is built in the initializer list because the body already creates game objects.
    // Content loading is installed and the components are registered before the registry, shader
    // and material are requested.
    DreadScene() : engine(std::make_unique<engine::ManualClock>()) {
        engine::Log::SetStderrEnabled(false);
        engine::ContentLoader::Install();
        Game::RegisterDreadRenderComponents();
        Game::RegisterDreadStemComponents();
        Game::RegisterDreadToolComponents();
        Game::RegisterDreadSetComponents();
        Voq::InputBridge::Instance();
        registry = engine::GameObject::Create("DreadRegistry")->AddComponent<Game::DreadRegistry>();
        // Loaded once and handed to every stem, so a larger stem count adds curves and tubes but
        // no further shader loads or materials.
        tube = engine::Resources::Load<engine::ComputeShader>("Shaders/DreadTube");
        material = std::make_shared<engine::Material>(engine::Shader::Find("Dreads/Tube"));
    }
    // The destructor body runs before the members are destroyed, so the loader is uninstalled
    // while the engine still exists.
    ~DreadScene() { engine::ContentLoader::Uninstall(); }

    // A stem as its template builds it, rooted on a sphere of radius 0.1 around (0, 1.6, 0).
    Game::DreadStem* MakeStem(int i, int n) {
        // Stays open until the return, so it spans both the AddComponent calls and the assignments
        // after them. References such as dreadTip can be filled only once their component exists.
        engine::ConstructionScope scope;
        const float a = 2.399963f * static_cast<float>(i);  // golden-angle spiral over the upper half
        // Falls from 1 at i = 0 to 1/n at the last stem, so it stays above 0 as long as i is below
        // n. With n = 64, stem 32 gets y = 0.5 and r = 0.866, and its root sits at height 1.65.
        const float y = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        const float r = std::sqrt(1.0f - y * y);
        const Vector3 normal(r * std::cos(a), y, r * std::sin(a));
        auto* root = engine::GameObject::Create("Stem");
        root->GetTransform()->SetPosition(Vector3(0, 1.6f, 0) + normal * 0.1f);
        // The second argument is Forward because stem 0 has the normal (0, 1, 0), which is
        // parallel to the usual up vector. Every normal here has a positive y, so none is parallel
        // to Forward.
        root->GetTransform()->SetRotation(engine::Quaternion::LookRotation(normal, Vector3::Forward()));
        auto* grow = engine::GameObject::Create("GrowRotation", root->GetTransform());
        auto* tubeObject = engine::GameObject::Create("Tube", root->GetTransform());
        tubeObject->AddComponent<engine::MeshFilter>();
        tubeObject->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        auto* renderer = tubeObject->AddComponent<Game::DreadRenderer>();
        renderer->computeShaderProto = tube;
        auto* tipObject = engine::GameObject::Create("Tip", root->GetTransform());
        tipObject->AddComponent<engine::SphereCollider>()->SetRadius(0.02f);
        auto* body = tipObject->AddComponent<engine::Rigidbody>();
        // Kinematic and free of gravity, so the physics step does not drag the tip away from its
        // stem.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* grabbable = tipObject->AddComponent<Voq::Grabbable>();
        grabbable->GrabPhysics = Voq::GrabPhysics::None;
        auto* tip = tipObject->AddComponent<Game::DreadStemTip>();
        tip->grabbable = grabbable;
        auto* stem = root->AddComponent<Game::DreadStem>();
        stem->dreadRenderer = renderer;
        stem->stemGrowRotation = grow->GetTransform();
        stem->dreadTip = tip;
        // The same length is set again after every cut, so a trimmed stem heads back to the size
        // it was built for.
        stem->SetExpectedLength(0.3f);
        return stem;
    }

    // Declared first and therefore destroyed last, after the shader and material references below
    // have been released.
    engine::Engine engine;
    Game::DreadRegistry* registry = nullptr;
    std::shared_ptr<engine::ComputeShader> tube;
    std::shared_ptr<engine::Material> material;
};

void BM_DreadStemsFrame(benchmark::State& state) {
    DreadScene scene;
    const int n = static_cast<int>(state.range(0));
    std::vector<Game::DreadStem*> stems;
    for (int i = 0; i < n; ++i) stems.push_back(scene.MakeStem(i, n));
    std::vector<engine::GameObject*> balls;
    for (int k = 0; k < 8; ++k) {
        auto* ball = engine::GameObject::Create("Ball");
        ball->AddComponent<Game::DreadSphereCollider>()->radius = 0.05f;
        balls.push_back(ball);
    }
    int frame = 0;
    auto step = [&] {
        // The colliders circle through the locks; one stem is trimmed and grown back.
        for (int k = 0; k < 8; ++k) {
            // Neighbouring balls are 0.785 rad, an eighth of a turn, apart, and all advance 0.05
            // rad a frame, so a full circle takes about 126 frames. Their heights run from 1.45 to
            // 1.59, just below the centre of the root sphere.
            const float a = 0.05f * static_cast<float>(frame) + 0.785f * static_cast<float>(k);
            balls[static_cast<std::size_t>(k)]->GetTransform()->SetPosition(
                    Vector3(0.18f * std::cos(a), 1.45f + 0.02f * static_cast<float>(k), 0.18f * std::sin(a)));
        }
        // The cut goes round the stems in turn: with n = 64, stem 0 is cut in frames 0, 64 and
        // 128. The frame counter carries over from the warm-up, so the first timed frame cuts stem
        // 30.
        Game::DreadStem* cut = stems[static_cast<std::size_t>(frame % n)];
        cut->CutTipAtT(0.95f, false);
        cut->SetExpectedLength(0.3f);
        scene.engine.Step(kDt);
        ++frame;
    };
    for (int i = 0; i < 30; ++i) step();  // warm-up: pools, buffers, first frames of every stem
    long long allocations = 0;
    for (auto _ : state) allocations += bench::CountAllocations(step);
    // Counting n items a frame makes the reported rate a per-stem one, comparable between the
    // three sizes.
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DreadStemsFrame)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

// A scalp of about 2,000 triangles: a 32 x 32 grid bent over the top of the head.
std::shared_ptr<engine::Mesh> MakeScalp() {
    constexpr int kSide = 32;
    std::vector<Vector3> vertices, normals;
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i) {
            const float u = static_cast<float>(i) / kSide - 0.5f, v = static_cast<float>(j) / kSide - 0.5f;
            // The constant 0.7 keeps the vector from having zero length. The grid's centre points
            // straight up, and a corner (0.5, 0.7, 0.5) still has y of about 0.70. Scaled by 0.1,
            // the vertices lie on the same sphere as the stem roots.
            const Vector3 n = Vector3(u, 0.7f, v).Normalized();
            vertices.push_back(n * 0.1f);
            normals.push_back(n);
        }
    std::vector<int> triangles;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            // A row holds kSide + 1 = 33 vertices, so i = 0, j = 1 gives a = 33, b = 34, c = 66, d
            // = 67. Both triangles wind the same way, with (second - first) x (third - first)
            // pointing outward like the normals. The total is 32 x 32 x 2 = 2,048.
            const int a = j * (kSide + 1) + i, b = a + 1, c = a + kSide + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<engine::Mesh>("Scalp");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTriangles(triangles);
    return mesh;
}

void BM_DreadGrowerFrame(benchmark::State& state) {
    DreadScene scene;
    Game::DreadGrowerTool* tool = nullptr;
    {
        // The inner block closes this scope before MakeStem opens its own and before the engine is
        // stepped.
        engine::ConstructionScope scope;
        auto* head = engine::GameObject::Create("Customer");
        head->GetTransform()->SetPosition(Vector3(0, 1.6f, 0));
        engine::GameObject::Create("Scalp", head->GetTransform())->AddComponent<Game::DreadGrowSurface>()->surfaceMesh =
                MakeScalp();
        head->AddComponent<Game::DreadCharacter>();
        auto* o = engine::GameObject::Create("Grower");
        tool = o->AddComponent<Game::DreadGrowerTool>();
    }
    for (int i = 0; i < 64; ++i) scene.MakeStem(i, 64);
    tool->OnGrab(nullptr);
    for (int i = 0; i < 10; ++i) scene.engine.Step(kDt);  // everything started
    // The tool's own late frame only (target search and line), the stems standing still.
    int frame = 0;
    auto step = [&] {
        const float a = 0.03f * static_cast<float>(frame++);
        // Circles 0.05 above the scalp's top at 1.7, one turn in about 209 frames, so each search
        // starts from a new place.
        tool->GetTransform()->SetPosition(Vector3(0.05f * std::cos(a), 1.75f, 0.05f * std::sin(a)));
        tool->OnLateFrame();
    };
    for (int i = 0; i < 10; ++i) step();
    long long allocations = 0;
    for (auto _ : state) allocations += bench::CountAllocations(step);
    state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DreadGrowerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
