#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace engine {

class Mesh;
class Paintable;
class PaintableTexture;
namespace detail {
class TexelIndex;
class TexelRaster;
}  // namespace detail

/// A renderer's mesh that brushes paint: on a Paintable's own object it is the Paintable itself; on another
/// renderer's object it binds that renderer to a Paintable, so both paint into the same textures.
/// Enabled models register themselves so brushes find every surface near a hit.
class PaintableModel : public MonoBehaviour {
public:
    ~PaintableModel() override;

    /// The Paintable whose textures this model's mesh paints into (itself for a Paintable).
    virtual Paintable* GetPaintable() const { return _paintable.Get(); }
    /// Binds this model to a paintable.
    void SetPaintable(Paintable* paintable);
    /// The mesh painted: the override, else the MeshFilter's shared mesh.
    std::shared_ptr<Mesh> PaintMesh() const;
    /// Paints another mesh than the MeshFilter's (a baked skinned mesh, a collider mesh).
    void SetMeshOverride(std::shared_ptr<Mesh> mesh) { _meshOverride = std::move(mesh); }
    /// World box of the painted mesh.
    Bounds WorldBounds() const;
    /// Nearest hit of a world ray with the mesh within maxDistance; fills distance and point.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& point) const;
    /// The texel index of the mesh for a texture size (rebuilt when the mesh changes). Waits for a build that
    /// PrepareIndex started and that has not finished yet; builds here when none was started.
    const detail::TexelIndex& IndexFor(int width, int height) const;
    /// Starts building the texel index for a texture size on the job system, unless it is there or under way,
    /// and lays out the mesh's triangles in texels at once (linear in the triangles), so strokes find texels
    /// before the index is ready. Paintables call it for their textures when they activate.
    void PrepareIndex(int width, int height) const;
    /// Where a stroke finds its texels this frame: the texel index once its build has finished, else the mesh's
    /// texel raster (the same texels with the same points, found from the triangles), so a stroke never waits for
    /// the build. Starts one when none is there for this size and mesh version.
    struct StrokeTexels {
        const detail::TexelIndex* index = nullptr;
        const detail::TexelRaster* raster = nullptr;
    };
    StrokeTexels TexelsFor(int width, int height) const;

    /// Enabled models on active objects.
    static const std::vector<PaintableModel*>& ActiveModels();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct PendingIndex;
    struct CachedIndex {
        const Mesh* mesh = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::shared_ptr<detail::TexelIndex> index;          ///< null while the build runs
        std::shared_ptr<PendingIndex> pending;              ///< the build on the job system, when one was started
        std::shared_ptr<const detail::TexelRaster> raster;  ///< what strokes use until the index is there
    };
    CachedIndex* FindIndex(int width, int height) const;
    // Takes the index from a finished build (wait: waits for it); false when there is none yet.
    static bool AdoptIndex(CachedIndex& cached, bool wait);

    Ref<Paintable> _paintable;
    std::shared_ptr<Mesh> _meshOverride;
    mutable std::vector<CachedIndex> _indices;
};

}  // namespace engine
