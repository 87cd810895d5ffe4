#include "engine/paint/PaintableModel.h"

#include <algorithm>
#include <cmath>

#include <tbb/task_arena.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Geometry.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/detail/TexelIndex.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

namespace {
std::vector<PaintableModel*>& Registry() {
    static std::vector<PaintableModel*> models;
    return models;
}

// Texel index builds run their parallel bands on a quarter of the workers, in an arena of their own: with every
// worker the build crowded out a stroke made meanwhile on the main thread, and the stroke's own jobs could wait
// behind build bands stolen while they finished.
// Never destroyed: a build can still be running in it while statics go at exit.
tbb::task_arena& IndexBuildArena() {
    static auto* arena = new tbb::task_arena(std::max(1, JobSystem::WorkerCount() / 4));
    return *arena;
}
}  // namespace

PaintableModel::~PaintableModel() { std::erase(Registry(), this); }
void PaintableModel::OnEnabled() { Registry().push_back(this); }
void PaintableModel::OnDisabled() { std::erase(Registry(), this); }
const std::vector<PaintableModel*>& PaintableModel::ActiveModels() { return Registry(); }

void PaintableModel::SetPaintable(Paintable* paintable) {
    _paintable = Ref<Paintable>(paintable);
    if (paintable != nullptr && paintable->IsActivated()) paintable->PrepareIndices(*this);
}

std::shared_ptr<Mesh> PaintableModel::PaintMesh() const {
    if (!IsNullOrDestroyed(_meshOverride)) return _meshOverride;
    const MeshFilter* filter = GetComponent<MeshFilter>();
    auto mesh = filter ? filter->SharedMesh() : nullptr;
    return IsNullOrDestroyed(mesh) ? nullptr : mesh;
}

Bounds PaintableModel::WorldBounds() const {
    const auto mesh = PaintMesh();
    if (!mesh) return Bounds(GetTransform()->Position(), Vector3::Zero());
    const Bounds& b = mesh->GetBounds();
    return Geometry::TransformBounds(b, GetTransform()->LocalToWorldMatrix());
}

bool PaintableModel::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& point) const {
    const auto mesh = PaintMesh();
    if (!mesh) return false;
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    const auto& verts = mesh->Vertices();
    const auto& idx = mesh->Indices();
    float best = maxDistance;
    bool hit = false;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        // Möller-Trumbore in world space, both faces.
        const Vector3 a = m.MultiplyPoint3x4(verts[idx[t]]), b = m.MultiplyPoint3x4(verts[idx[t + 1]]),
                      c = m.MultiplyPoint3x4(verts[idx[t + 2]]);
        const Vector3 e1 = b - a, e2 = c - a, p = Vector3::Cross(ray.direction, e2);
        const float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const Vector3 s = ray.origin - a;
        const float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(ray.direction, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float d = Vector3::Dot(e2, q) * inv;
        if (d >= 0.0f && d <= best) {
            best = d;
            hit = true;
        }
    }
    if (hit) {
        distance = best;
        point = ray.GetPoint(best);
    }
    return hit;
}

struct PaintableModel::PendingIndex {
    JobHandle job;
    std::shared_ptr<detail::TexelIndex> result;  // written by the job, read after it completed
};

namespace {
const Mesh& EmptyMesh() {
    static const Mesh empty;
    return empty;
}
}  // namespace

PaintableModel::CachedIndex* PaintableModel::FindIndex(int width, int height) const {
    const auto mesh = PaintMesh();
    const Mesh* key = mesh ? mesh.get() : &EmptyMesh();
    for (auto& c : _indices)
        if (c.mesh == key && c.width == width && c.height == height && c.version == key->Version()) return &c;
    return nullptr;
}

bool PaintableModel::AdoptIndex(CachedIndex& c, bool wait) {
    if (c.index) return true;
    if (!c.pending || !(wait || c.pending->job.IsCompleted())) return false;
    c.pending->job.Complete();
    c.index = std::move(c.pending->result);
    c.pending.reset();
    // A build that failed (it threw and was logged) is made again here.
    if (!c.index) c.index = std::make_shared<detail::TexelIndex>(*c.raster);
    c.raster.reset();
    return true;
}

const detail::TexelIndex& PaintableModel::IndexFor(int width, int height) const {
    CachedIndex* c = FindIndex(width, height);
    if (!c) {
        PrepareIndex(width, height);
        c = &_indices.back();
    }
    AdoptIndex(*c, true);
    return *c->index;
}

PaintableModel::StrokeTexels PaintableModel::TexelsFor(int width, int height) const {
    CachedIndex* c = FindIndex(width, height);
    if (!c) {
        PrepareIndex(width, height);
        c = &_indices.back();
    }
    if (AdoptIndex(*c, false)) return {c->index.get(), nullptr};
    return {nullptr, c->raster.get()};
}

void PaintableModel::PrepareIndex(int width, int height) const {
    if (FindIndex(width, height)) return;
    const auto mesh = PaintMesh();
    const Mesh* key = mesh ? mesh.get() : &EmptyMesh();
    std::erase_if(_indices, [&](const CachedIndex& c) { return c.width == width && c.height == height; });
    // The worker builds from a copy of the mesh data: the mesh may change (or go) while it runs.
    auto surface = std::make_shared<const detail::TexelSurface>(detail::TexelSurface::Of(*key));
    auto raster = std::make_shared<const detail::TexelRaster>(std::move(surface), width, height);
    auto pending = std::make_shared<PendingIndex>();
    pending->job = JobSystem::Schedule([pending, raster] {
        IndexBuildArena().execute([&] { pending->result = std::make_shared<detail::TexelIndex>(*raster); });
    });
    _indices.push_back({key, key->Version(), width, height, nullptr, pending, raster});
}

}  // namespace engine
