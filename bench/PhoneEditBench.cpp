// The phone edition's per-frame work of a held tool and its undo store:
// - the hair rays of a held tool: each frame the tool point moves on its virtual sphere round the head and casts
//   one ray toward the centre against each hair collider alone (here one concave head mesh collider of 20,000 or
//   100,000 triangles);
// - the undo store of both 2048 x 2048 hair textures while a tool paints: frames of strokes on both textures, a
//   stored state at every switch-on, the background copy of painted tiles; the slowest frame and the memory the
//   states hold are reported; beside it, one whole-texture copy of both textures (what a plain full copy per
//   state costs in one frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace {

// A head-sized sphere (12 cm) with bumps and dents deep enough to make it concave, columns x rows quads.
std::shared_ptr<engine::Mesh> BumpyHead(int columns, int rows) {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
            const float theta = u * 2.0f * engine::Mathf::PI, phi = v * engine::Mathf::PI;
            const float radius = 0.12f * (1.0f + 0.08f * std::sin(9 * theta) * std::sin(7 * phi));
            vertices.push_back({radius * std::sin(phi) * std::cos(theta), radius * std::cos(phi),
                                radius * std::sin(phi) * std::sin(theta)});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int i = r * (columns + 1) + c;
            triangles.insert(triangles.end(), {i, i + 1, i + columns + 1, i + 1, i + columns + 2, i + columns + 1});
        }
    auto mesh = std::make_shared<engine::Mesh>("Head");
    mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(triangles);
    return mesh;
}

void BM_HeldToolHairRays(benchmark::State& state) {
    engine::Engine engine{std::make_unique<engine::ManualClock>()};
    const int triangles = static_cast<int>(state.range(0));
    const int rows = triangles == 100000 ? 200 : 100;
    const int columns = triangles / (2 * rows);
    auto* collider = engine::GameObject::Create("HairCollider")->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(BumpyHead(columns, rows));
    engine::Physics::SyncTransforms();
    const std::vector<const engine::Collider*> hairColliders{collider};
    const engine::Vector3 centre = engine::Vector3::Zero();
    float angle = 0.0f;
    long hits = 0, frames = 0;
    for (auto _ : state) {
        // One frame: the point walks a little along the sphere, then the nearest hit over the hair colliders.
        angle += 0.01f;
        const engine::Vector3 point(0.3f * std::cos(angle) * std::cos(0.4f * angle), 0.3f * std::sin(0.4f * angle),
                                    0.3f * std::sin(angle) * std::cos(0.4f * angle));
        const engine::Ray ray(point, (centre - point).Normalized());
        engine::RaycastHit nearest;
        bool any = false;
        for (const engine::Collider* c : hairColliders) {
            engine::RaycastHit hit;
            if (c->Raycast(ray, hit, 1.0f) && (!any || hit.distance < nearest.distance)) {
                nearest = hit;
                any = true;
            }
        }
        hits += any;
        ++frames;
        benchmark::DoNotOptimize(nearest);
    }
    if (hits != frames) state.SkipWithError("a ray toward the centre missed the head");
    state.counters["triangles"] = triangles;
    state.counters["rays_per_frame"] = static_cast<double>(hairColliders.size());
}
BENCHMARK(BM_HeldToolHairRays)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

constexpr int kHairSize = 2048;

struct HairTextures {
    engine::Engine engine{std::make_unique<engine::ManualClock>()};
    std::vector<engine::PaintableTexture*> textures;
    HairTextures() {
        for (const char* name : {"HairColor", "HairHeight"}) {
            auto* t = engine::GameObject::Create(name)->AddComponent<engine::PaintableTexture>();
            t->SetSize(kHairSize, kHairSize);
            t->SetUndoRedo(engine::UndoRedoType::FullTextureCopy);
            t->SetStatesLimit(5);
            t->Activate();
            textures.push_back(t);
        }
    }
    void Frame() { engine.Step(1.0f / 30.0f); }
    // One stroke of a 160-texel brush at (x, y) on both textures.
    void Stroke(int x, int y, float value) {
        for (auto* t : textures) {
            engine::PixelBuffer* px = t->BeginPaint(false);
            const engine::RectInt r(x, y, 160, 160);
            for (int j = r.y; j < r.y + r.height; ++j)
                for (int i = r.x; i < r.x + r.width; ++i) px->Set(j * kHairSize + i, engine::Color(value, value, 1, 1));
            t->MarkPainted(r, false);
            t->EndPaint(false);
        }
    }
    std::size_t Memory() const {
        std::size_t bytes = 0;
        for (auto* t : textures) bytes += t->UndoMemoryBytes();
        return bytes;
    }
};

// 300 frames of play after the session's first second: every 30 frames the tool switches on (a state of both textures), then paints 20 frames of
// strokes across the hair and rests 10 frames.
void BM_HairUndoStoreWhilePainting(benchmark::State& state) {
    HairTextures hair;
    // The hair is activated when the session starts; the first switch-on comes a second or more later.
    for (int i = 0; i < 30; ++i) hair.Frame();
    double slowest = 0.0, total = 0.0;
    for (auto _ : state) {
        for (int frame = 0; frame < 300; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            const int phase = frame % 30;
            if (phase == 0)
                for (auto* t : hair.textures) t->StoreState();
            if (phase < 20)
                hair.Stroke((frame * 97) % (kHairSize - 160), (frame * 53) % (kHairSize - 160), phase / 20.0f);
            hair.Frame();
            const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            total += ms;
        }
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["mean_frame_ms"] = total / (static_cast<double>(state.iterations()) * 300);
    state.counters["undo_MB"] = hair.Memory() / 1048576.0;
}
BENCHMARK(BM_HairUndoStoreWhilePainting)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst frame: both whole textures repainted (a clear) right before the switch-on stores a state.
void BM_HairUndoStoreAfterWholeRepaint(benchmark::State& state) {
    HairTextures hair;
    for (int i = 0; i < 40; ++i) hair.Frame();  // the background copy has caught up
    float value = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        value = value > 0.5f ? 0.0f : 1.0f;
        for (auto* t : hair.textures) t->Clear(engine::Color(value, 0, 0, 1));
        state.ResumeTiming();
        for (auto* t : hair.textures) t->StoreState();
    }
    state.counters["undo_MB"] = hair.Memory() / 1048576.0;
}
BENCHMARK(BM_HairUndoStoreAfterWholeRepaint)->Unit(benchmark::kMillisecond);

// For comparison: one plain copy of both textures' pixels, what storing a whole-texture state costs without tiles.
void BM_HairUndoPlainCopyOfBothTextures(benchmark::State& state) {
    HairTextures hair;
    for (auto _ : state) {
        for (auto* t : hair.textures) {
            engine::PixelBuffer copy = t->Current()->CpuPixels();
            benchmark::DoNotOptimize(copy.Bytes().data());
        }
    }
}
BENCHMARK(BM_HairUndoPlainCopyOfBothTextures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
